/*
 * Draws a progress bar as a nine-slice picture whose width follows a fraction of the bar. A change
 * of a property goes through something_changed, and a change of size through do_size_changed; both
 * lead to update_box. That method and display share compute_bar, so the box and the drawing follow
 * the same formula.
 */
#include "brn/pinst/PrimProgress.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zani/PrimitiveHelper.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/opengl/SprungImage.h"

#include <algorithm>

namespace brn::pinst
{

PrimProgress::PrimProgress()
:	bitmap(*this, &PrimProgress::something_changed)
,	sprung_rect(*this, &PrimProgress::something_changed)
,	progress(*this, &PrimProgress::something_changed, 0.f, 0.f)
,	glow(*this, &PrimProgress::something_changed, 0.f, 0.f)
{
}

void PrimProgress::something_changed()
{
	update_box();
	invalidate_all();
}

void PrimProgress::do_size_changed()
{
	update_box();
}

void PrimProgress::update_box()
{
	zwin::Bitmap const& bmp = bitmap.get_bitmap();
	// The fraction is 1 here and not the current progress, so the box already covers the widest
	// bar that a fraction up to 1 can draw.
	const zgeo::Rect full = compute_bar(float(bmp.get_width()), float(bmp.get_height()),
		sprung_rect.get_cur_value(), size.get_cur_value(), 1.f);
	set_bounding_box(full.standardize(), zgeo::Margin::_zero);
}

zgeo::Rect PrimProgress::compute_bar(float pic_w, float pic_h, zgeo::Rect const& centre, zgeo::Size const& size, float progress)
{
	// The borders are what the centre leaves: a picture 30 wide with a centre of 10 keeps 20, so
	// on a width of 200 progress 0 draws 20 and progress 0.5 draws 100.
	const float min_h = std::max(0.f, pic_h - centre._size._height);
	const float min_w = std::max(0.f, pic_w - centre._size._width);
	return zgeo::Rect(0, 0, std::max(min_w, progress * size._width), std::max(min_h, size._height));
}

void PrimProgress::display(zani::GraphicContext& context)
{
	Primitive::Auto prim_auto(*this, context);
	const zgeo::Rect centre = sprung_rect.get_cur_value();
	zwin::Bitmap const& bmp = bitmap.get_bitmap();
	const zgeo::Rect bar = compute_bar(float(bmp.get_width()), float(bmp.get_height()), centre,
		size.get_cur_value(), progress.get_cur_value());
	zwin::GraphicContextInterface& target = context.get();
	const zwin::SprungImage image(target, bmp, centre, 0, 0, 1);
	target.set_alpha(1.f - 0.5f * glow.get_cur_value());
	zani::PrimitiveHelper::display(context, image, bar, true, true);
	// The alpha belongs to the target, not to this picture, and would carry over to what is drawn
	// next.
	target.set_alpha(1.f);
}

}  // namespace brn::pinst
