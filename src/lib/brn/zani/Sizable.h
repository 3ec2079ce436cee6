#pragma once

#include "brn/zani/Primitive.h"
#include "brn/zani/TypeSize.h"

namespace brn::zani
{

// A size; by default it is the bounding box.
class Sizable
:	public virtual Primitive
{
public:
	Sizable();
	~Sizable() override = default;

	void size_changed();

	TypeSize<Sizable> size;

protected:
	virtual void do_size_changed();
};

}  // namespace brn::zani
