#pragma once

#include "brn/zani/Primitive.h"
#include "brn/zani/TypeBitmap.h"
#include "brn/zani/TypeBool.h"

namespace brn::pinst
{

// A check box drawn with pictures: the on and over flags pick one of four.
// Changed only through transactions; drawn on the video thread.
class PrimFlipFlop
:	public virtual zani::Primitive
{
public:
	PrimFlipFlop();
	~PrimFlipFlop() override = default;

	// Video thread.
	void something_changed();
	void display(zani::GraphicContext& context) override;

	zani::TypeBitmap<PrimFlipFlop> off;
	zani::TypeBitmap<PrimFlipFlop> off_over;
	zani::TypeBitmap<PrimFlipFlop> on;
	zani::TypeBitmap<PrimFlipFlop> on_over;
	zani::TypeBool<PrimFlipFlop> on_flag;
	zani::TypeBool<PrimFlipFlop> over_flag;
};

}  // namespace brn::pinst
