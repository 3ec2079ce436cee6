#pragma once

#include "mppi/params/NormalizedParamInterface.h"

#include <string>

namespace mppi
{

// A parameter whose name is prefix + stored name + suffix. Virtual base, so a
// concrete class can combine it with the MIDI modulation side over one core.
class ParamNamed : public virtual NormalizedParamInterface
{
public:
	using NormalizedParamInterface::init;

	ParamNamed() = default;
	~ParamNamed() override = default;

	// Initialises the core itself, never through the virtual base init.
	virtual void init(double default_val, int automation_level, const char* name);
	void get_name(char* buf, long len) const override;

private:
	// Each writes a terminated text, possibly empty, into at most len bytes.
	virtual void do_get_name_prefix(char* buf, long len) const = 0;
	virtual void do_get_name(char* buf, long len) const = 0;

	std::string _name;
};

}  // namespace mppi
