/*
 * Draws a nine-slice picture over its size, cutting the bitmap anew at each display and leaving
 * the placement to PrimitiveHelper. A new bitmap or cut only asks for a repaint, since the
 * bounding box follows from the size alone.
 */
#include "brn/zani/SprungBitmap.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zani/PrimitiveHelper.h"
#include "brn/zwin/opengl/SprungImage.h"

namespace brn::zani
{

SprungBitmap::SprungBitmap()
:	bitmap(*this, &SprungBitmap::something_changed)
,	sprung_rect(*this, &SprungBitmap::something_changed)
{
}

void SprungBitmap::something_changed()
{
	invalidate_all();
}

void SprungBitmap::display(GraphicContext& context)
{
	zwin::Bitmap const& bmp = bitmap.get_bitmap();
	const zgeo::Size s = size.get_cur_value();
	// Tested before the guards, so an empty picture or size leaves the context untouched and no
	// image is built.
	if (bmp.get_width() == 0 || bmp.get_height() == 0 || zgeo::Rect(zgeo::Point::_zero, s).is_empty())
	{
		return;
	}
	Primitive::Auto prim_auto(*this, context);
	Opacifiable::Auto opacity_auto(*this, context);
	BlendModable::Auto blend_auto(*this, context);
	const zwin::SprungImage image(context.get(), bmp, sprung_rect.get_cur_value(), 0, 0, 1);
	PrimitiveHelper::display(context, image, zgeo::Rect(zgeo::Point::_zero, s),
		scale_border_flag.get_cur_value(), hinted_flag.get_cur_value());
}

}  // namespace brn::zani
