#pragma once

#include "basic/ConfKeyStreamInterface.h"

namespace basic
{

// A value of a data key: a string or a list of values.
class ConfKeyContentInterface : public ConfKeyStreamInterface
{
public:
	~ConfKeyContentInterface() override = default;

	// A new deep copy, owned by the caller.
	ConfKeyContentInterface* clone() const { return do_clone(); }

private:
	virtual ConfKeyContentInterface* do_clone() const = 0;
};

}  // namespace basic
