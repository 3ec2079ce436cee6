/*
 * Fills four rectangles that form a frame just inside the primitive's size. The side bands start
 * below the top one and end above the bottom one, so the corners are not painted twice.
 */
#include "brn/pinst/PrimFocusRing.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zani/PrimitiveHelper.h"
#include "brn/zwin/GraphicContextInterface.h"

#include <algorithm>

namespace brn::pinst
{

void PrimFocusRing::display(zani::GraphicContext& context)
{
	Primitive::Auto prim_auto(*this, context);
	const zgeo::Size s = size.get_cur_value();
	// Half of each side caps the band, so opposite bands meet but do not overlap: a size of 3 by
	// 20 gives 1.5.
	const float band = std::min({ BAND, s._width * 0.5f, s._height * 0.5f });
	if (band <= 0)
	{
		return;
	}
	zwin::GraphicContextInterface& target = context.get();
	target.set_fill_color(color.get_cur_value());
	// Top, bottom, then the two sides between them.
	const zgeo::Rect band_arr [] = {
		zgeo::Rect(0, 0, s._width, band),
		zgeo::Rect(0, s._height - band, s._width, band),
		zgeo::Rect(0, band, band, s._height - 2 * band),
		zgeo::Rect(s._width - band, band, band, s._height - 2 * band),
	};
	for (zgeo::Rect const& r : band_arr)
	{
		target.fill(zani::PrimitiveHelper::map_rect_corners(context, r._origin, r._size._width, r._size._height, false));
	}
}

}  // namespace brn::pinst
