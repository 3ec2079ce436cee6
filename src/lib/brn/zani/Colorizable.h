#pragma once

#include "brn/zani/Primitive.h"
#include "brn/zani/TypeColor.h"

namespace brn::zani
{

// A colour, transparent black until assigned.
class Colorizable
:	public virtual Primitive
{
public:
	Colorizable();
	~Colorizable() override = default;

	void color_changed();

	TypeColor<Colorizable> color;

protected:
	virtual void do_color_changed();
};

}  // namespace brn::zani
