#pragma once

#include "brn/zani/Primitive.h"
#include "brn/zani/TypeBool.h"

namespace brn::zani
{

// Scales its border from the first frame.
class BorderScalable
:	public virtual Primitive
{
public:
	BorderScalable();
	~BorderScalable() override = default;

	void scale_border_flag_changed();

	TypeBool<BorderScalable> scale_border_flag;
};

}  // namespace brn::zani
