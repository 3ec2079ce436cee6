#pragma once

#include "brn/zani/Primitive.h"
#include "brn/zani/TypeBool.h"

namespace brn::zani
{

// Draws on whole pixels when set; not hinted at first.
class Hintable
:	public virtual Primitive
{
public:
	Hintable();
	~Hintable() override = default;

	void hinted_flag_changed();

	TypeBool<Hintable> hinted_flag;
};

}  // namespace brn::zani
