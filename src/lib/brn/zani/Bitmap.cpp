/*
 * Draws one picture through the zani context and marks what must be redrawn when the picture is
 * replaced. The bitmap member is built with bitmap_changed as its callback, which sizes the
 * bounding box. display reads the same picture and draws it inside scoped guards for origin,
 * opacity and blend mode.
 */
#include "brn/zani/Bitmap.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zani/PrimitiveHelper.h"
#include "brn/zgeo/Quad.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/opengl/Image.h"

namespace brn::zani
{

Bitmap::Bitmap()
:	bitmap(*this, &Bitmap::bitmap_changed)
{
}

void Bitmap::bitmap_changed()
{
	zwin::Bitmap const& bmp = bitmap.get_bitmap();
	set_bounding_box(zgeo::Rect(0, 0, float(bmp.get_width()), float(bmp.get_height())), zgeo::Margin::_zero);
	// Needed besides the box update: when one 64x64 picture replaces another, set_bounding_box
	// sees no change and marks nothing.
	invalidate_all();
}

void Bitmap::display(GraphicContext& context)
{
	zwin::Bitmap const& bmp = bitmap.get_bitmap();
	if (bmp.get_width() == 0 || bmp.get_height() == 0)
	{
		return;
	}
	// The guards must stay alive until the draw is done; they undo their settings in reverse order
	// on leaving.
	Primitive::Auto prim_auto(*this, context);
	Opacifiable::Auto opacity_auto(*this, context);
	BlendModable::Auto blend_auto(*this, context);
	zwin::GraphicContextInterface& target = context.get();
	const zwin::Image image(target, bmp, 0, 0, 1);
	const zgeo::Quad dst = PrimitiveHelper::map_rect_corners(context, zgeo::Point::_zero, float(image.get_width()), float(image.get_height()), false);
	target.draw(image, dst, image.get_texture_quad());
}

}  // namespace brn::zani
