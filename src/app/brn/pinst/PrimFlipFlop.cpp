/*
 * Draws one of four bitmaps, picked by two flags that both start false. A change to a picture or
 * flag reaches something_changed, which invalidates the primitive, and display then draws through
 * PrimButton's static display_picture.
 */
#include "brn/pinst/PrimFlipFlop.h"

#include "brn/pinst/PrimButton.h"

namespace brn::pinst
{

PrimFlipFlop::PrimFlipFlop()
:	off(*this, &PrimFlipFlop::something_changed)
,	off_over(*this, &PrimFlipFlop::something_changed)
,	on(*this, &PrimFlipFlop::something_changed)
,	on_over(*this, &PrimFlipFlop::something_changed)
,	on_flag(*this, &PrimFlipFlop::something_changed, false, false)
,	over_flag(*this, &PrimFlipFlop::something_changed, false, false)
{
	set_bounding_box(zgeo::Rect(0, 0, 1000, 1000), zgeo::Margin::_zero);
}

void PrimFlipFlop::something_changed()
{
	invalidate_all();
}

void PrimFlipFlop::display(zani::GraphicContext& context)
{
	Primitive::Auto prim_auto(*this, context);
	const bool on_val = on_flag.get_cur_value();
	const bool over_val = over_flag.get_cur_value();
	// on_flag picks the pair and over_flag the picture in it: on true with over false gives on.
	zani::TypeBitmap<PrimFlipFlop> const& picture = on_val ? (over_val ? on_over : on) : (over_val ? off_over : off);
	PrimButton::display_picture(context, picture.get_bitmap());
}

}  // namespace brn::pinst
