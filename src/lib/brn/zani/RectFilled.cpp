/*
 * Fills the rectangle of the current size with the current colour, as a quad mapped to target
 * coordinates.
 */
#include "brn/zani/RectFilled.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zani/PrimitiveHelper.h"
#include "brn/zwin/GraphicContextInterface.h"

namespace brn::zani
{

void RectFilled::display(GraphicContext& context)
{
	// The guards are named locals so that they last until the fill is done. This one moves the
	// context to the origin, which is why the rectangle starts at zero.
	Primitive::Auto prim_auto(*this, context);
	Opacifiable::Auto opacity_auto(*this, context);
	BlendModable::Auto blend_auto(*this, context);
	const zgeo::Size s = size.get_cur_value();
	const zgeo::Quad quad = PrimitiveHelper::map_rect_corners(context, zgeo::Point::_zero, s._width, s._height, false);
	zwin::GraphicContextInterface& target = context.get();
	target.set_fill_color(color.get_cur_value());
	target.fill(quad);
}

}  // namespace brn::zani
