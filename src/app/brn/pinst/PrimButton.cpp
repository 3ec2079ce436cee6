/*
 * Draws one of three bitmaps, picked by a state value. The constructor ties the pictures and the
 * state to something_changed, so that a change marks the whole primitive for redrawing; display
 * then reads the current state and passes its picture to display_picture.
 */
#include "brn/pinst/PrimButton.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zani/PrimitiveHelper.h"
#include "brn/zgeo/Point.h"
#include "brn/zwin/opengl/Image.h"

namespace brn::pinst
{

PrimButton::PrimButton()
:	off(*this, &PrimButton::something_changed)
,	on(*this, &PrimButton::something_changed)
,	over(*this, &PrimButton::something_changed)
,	state(*this, &PrimButton::something_changed)
{
	// Wider than any picture: the button never has to grow its box.
	set_bounding_box(zgeo::Rect(0, 0, 1000, 1000), zgeo::Margin::_zero);
}

void PrimButton::something_changed()
{
	invalidate_all();
}

void PrimButton::display(zani::GraphicContext& context)
{
	// Must live until the picture is drawn, as display_picture relies on this drawing scope.
	Primitive::Auto prim_auto(*this, context);
	switch (state.get_cur_value())
	{
	case State_OFF:
		display_picture(context, off.get_bitmap());
		break;
	case State_ON:
		display_picture(context, on.get_bitmap());
		break;
	case State_OVER:
		display_picture(context, over.get_bitmap());
		break;
	// A value outside the enumeration draws nothing.
	default:
		break;
	}
}

void PrimButton::display_picture(zani::GraphicContext& context, zwin::Bitmap const& bitmap)
{
	const zwin::Image image(context.get(), bitmap, 0, 0, 1);
	zani::PrimitiveHelper::display(context, image, zgeo::Point::_zero, true, true);
}

}  // namespace brn::pinst
