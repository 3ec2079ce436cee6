/*
 * Draws a nine-slice image as nine quads on a 4x4 grid of mapped points. display may first widen
 * the rectangle, then compute_grid places the grid lines, and each slice is drawn between four
 * neighbouring points. The caller fills in the public fields before the call.
 */
#include "brn/zani/HelperSprungImage.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zani/PrimitiveHelper.h"
#include "brn/zgeo/Quad.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/opengl/SprungImage.h"

#include <cmath>

namespace brn::zani
{

namespace
{

zgeo::Point add(zgeo::Point const& p, zgeo::Point const& v, float k)
{
	return zgeo::Point(p._x + v._x * k, p._y + v._y * k);
}

zgeo::Point rounded(zgeo::Point const& p)
{
	return zgeo::Point(std::round(p._x), std::round(p._y));
}

// A zero vector stays zero, because the inverse is finite. Other lengths come out close to 1, not
// exactly 1.
zgeo::Point unit(zgeo::Point const& v)
{
	const float inv = GraphicState::fast_inv_sqrt(v._x * v._x + v._y * v._y);
	return zgeo::Point(v._x * inv, v._y * inv);
}

// Maps a side of the rectangle as a size, not as a point.
zgeo::Point mapped_vector(GraphicContext& ctx, float w, float h)
{
	zgeo::Size s(w, h);
	ctx.apply(s, false);
	return zgeo::Point(s._width, s._height);
}

zgeo::Point mapped_point(GraphicContext& ctx, float x, float y, bool round_flag)
{
	zgeo::Point p(x, y);
	ctx.apply(p, round_flag);
	return p;
}

}  // namespace

// Finds the four outer corners in target coordinates, then has the inner points filled in. When
// not scaled, the border slices keep their image size in target units along the directions of the
// mapped sides.
void HelperSprungImage::compute_grid(zgeo::Point grid [4] [4], GraphicContext& ctx) const
{
	const float c0 = float(_image.get_col_width(0));
	const float c2 = float(_image.get_col_width(2));
	const float r0 = float(_image.get_row_height(0));
	const float r2 = float(_image.get_row_height(2));
	if (_scaled_flag)
	{
		PrimitiveHelper::compute_sprung_grid(grid, ctx, _rect, c0, c2, r0, r2, true, _hint_flag);
		return;
	}
	const float x = _rect._origin._x;
	const float y = _rect._origin._y;
	const float w = _rect._size._width;
	const float h = _rect._size._height;
	const zgeo::Point e = mapped_vector(ctx, w, 0);
	const zgeo::Point f = mapped_vector(ctx, 0, h);
	zgeo::Point u = unit(e);
	zgeo::Point v = unit(f);
	// Each corner is rounded by itself, so the drawn size can vary with the position.
	if (_hint_flag && _hint_corners_flag)
	{
		grid [0] [0] = mapped_point(ctx, x, y, true);
		grid [3] [0] = mapped_point(ctx, x + w, y, true);
		grid [3] [3] = mapped_point(ctx, x + w, y + h, true);
		grid [0] [3] = mapped_point(ctx, x, y + h, true);
	}
	else
	{
		const zgeo::Point o = mapped_point(ctx, x, y, _hint_flag);
		// The sides are rounded apart from the origin, so the size does not depend on position: a
		// side of 10.4 is always 10.
		const zgeo::Point ee = _hint_flag ? rounded(e) : e;
		const zgeo::Point ff = _hint_flag ? rounded(f) : f;
		grid [0] [0] = o;
		grid [3] [0] = add(o, ee, 1);
		grid [0] [3] = add(o, ff, 1);
		// Built from the top right corner and the same side vector, so the outline stays a
		// parallelogram.
		grid [3] [3] = add(grid [3] [0], ff, 1);
	}
	if (_hint_flag)
	{
		// Along the axes this turns a direction of about 0.998 into exactly 1, so whole border
		// sizes give whole steps.
		u = rounded(u);
		v = rounded(v);
	}
	PrimitiveHelper::complete_sprung_grid(grid, u, v, c0, c2, r0, r2);
}

void HelperSprungImage::display(GraphicContext& ctx)
{
	if (_widen_flag)
	{
		float ix = 1;
		float iy = 1;
		ctx.get_inv_px(ix, iy);
		// The border is in device pixels and the rectangle in local units. With an inverse of 0.5,
		// a border of 8 adds 4 units, which a scale of 2 maps back to 8 pixels. A second display
		// call would widen again.
		_rect += zgeo::Margin(_border._left * ix, _border._top * iy, _border._right * ix, _border._bottom * iy);
	}
	// Tested after the widening, so an empty rectangle with a border can still be drawn.
	if (_rect.is_empty())
	{
		return;
	}
	zgeo::Point grid [4] [4];
	compute_grid(grid, ctx);
	zwin::GraphicContextInterface& target = ctx.get();
	for (int row = 0; row < 3; ++row)
	{
		for (int col = 0; col < 3; ++col)
		{
			zwin::Image const& part = _image(col, row);
			// The corners go round the cell. Neighbouring slices share grid points, so their edges
			// meet.
			const zgeo::Quad dst(grid [col] [row], grid [col + 1] [row], grid [col + 1] [row + 1], grid [col] [row + 1]);
			target.draw(part, dst, part.get_texture_quad(), _color);
		}
	}
}

}  // namespace brn::zani
