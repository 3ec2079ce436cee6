/*
 * Computes where images, nine-slice images and text land in target coordinates, then draws them on
 * the target behind the zani context. Geometry takes one of two routes: corners go through the
 * whole transform, or only a position does and the sides follow the transformed axis directions at
 * native length. Images are drawn on the resulting quads, while text moves the target by a mapped
 * point. A label uses either way, depending on whether the transform is a mere translation.
 */
#include "brn/zani/PrimitiveHelper.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zwin/AreaString.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/LabelString.h"
#include "brn/zwin/opengl/Cache.h"
#include "brn/zwin/opengl/Image.h"
#include "brn/zwin/opengl/SprungImage.h"

#include <cmath>

namespace brn::zani
{

namespace
{

zgeo::Point offset_by(zgeo::Point const& p, zgeo::Point const& v, float k)
{
	return zgeo::Point(p._x + v._x * k, p._y + v._y * k);
}

// Drops the length and keeps the direction, within the precision of fast_inv_sqrt: (3, 4) has the
// inverse length 0.2 and gives (0.6, 0.8).
zgeo::Point unit(zgeo::Size const& s)
{
	const float inv = GraphicState::fast_inv_sqrt(s._width * s._width + s._height * s._height);
	return zgeo::Point(s._width * inv, s._height * inv);
}

// std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
zgeo::Point rounded_point(zgeo::Point const& p)
{
	return zgeo::Point(std::round(p._x), std::round(p._y));
}

}  // namespace

zgeo::Quad PrimitiveHelper::map_rect_corners(GraphicContext& ctx, zgeo::Point const& origin, float w, float h, bool hint)
{
	ctx.save();
	ctx.translate(origin._x, origin._y);
	// The corners run round the rectangle from its origin, along the width first. The other quads
	// built here keep this order, which pairs each corner with one of the texture quad.
	zgeo::Point p [4] = { zgeo::Point(0, 0), zgeo::Point(w, 0), zgeo::Point(w, h), zgeo::Point(0, h) };
	for (zgeo::Point& q : p)
	{
		ctx.apply(q, hint);
	}
	ctx.restore();
	return zgeo::Quad(p [0], p [1], p [2], p [3]);
}

zgeo::Point PrimitiveHelper::map_rounded_origin(GraphicContext& ctx, zgeo::Point const& anchor)
{
	ctx.save();
	// The anchor enters as a translation, so apply gets the local zero with its hint on; save and
	// restore keep that shift from the caller's context.
	ctx.translate(anchor._x, anchor._y);
	zgeo::Point p(0, 0);
	ctx.apply(p, true);
	ctx.restore();
	return p;
}

void PrimitiveHelper::display(GraphicContext& ctx, zwin::Image const& image, zgeo::Rect const& rect, bool hint)
{
	const zgeo::Quad dst = map_rect_corners(ctx, rect._origin, rect._size._width, rect._size._height, hint);
	ctx.get().draw(image, dst, image.get_texture_quad());
}

zgeo::Quad PrimitiveHelper::compute_image_quad(GraphicContext& ctx, float w, float h, zgeo::Point const& pos, bool transformed, bool hint)
{
	if (transformed)
	{
		return map_rect_corners(ctx, pos, w, h, hint);
	}
	// Only the position takes the full transform; width and height count in target units along the
	// mapped axes. Under a scale of 2, a 10 x 6 image whose position maps to (20, 30) has ex at
	// (2, 0) and u at (1, 0), so it ends at (30, 36) and not at (40, 42).
	zgeo::Point p0 = pos;
	ctx.apply(p0, false);
	zgeo::Size ex(1, 0);
	zgeo::Size ey(0, 1);
	ctx.apply(ex, false);
	ctx.apply(ey, false);
	const zgeo::Point u = unit(ex);
	const zgeo::Point v = unit(ey);
	zgeo::Point p [4] = { p0, offset_by(p0, u, w), offset_by(offset_by(p0, u, w), v, h), offset_by(p0, v, h) };
	if (hint)
	{
		// Rounding comes after the offsets, so they start from the exact position: a left edge at
		// 20.4 and a width of 10 give 20 and 30.
		for (zgeo::Point& q : p)
		{
			q = rounded_point(q);
		}
	}
	return zgeo::Quad(p [0], p [1], p [2], p [3]);
}

void PrimitiveHelper::display(GraphicContext& ctx, zwin::Image const& image, zgeo::Point const& pos, bool transformed, bool hint)
{
	const zgeo::Quad dst = compute_image_quad(ctx, float(image.get_width()), float(image.get_height()), pos, transformed, hint);
	ctx.get().draw(image, dst, image.get_texture_quad());
}

// Fills grid [column line] [row line] with the 16 crossings that bound the nine slices. For a
// width of 100, borders of 10 and a scale of 2, the column lines fall at 0, 20, 180 and 200 when
// scaled, but at 0, 10, 190 and 200 at native size.
void PrimitiveHelper::compute_sprung_grid(zgeo::Point grid [4] [4], GraphicContext& ctx, zgeo::Rect const& rect, float c0, float c2, float r0, float r2, bool scaled, bool hint)
{
	const float w = rect._size._width;
	const float h = rect._size._height;
	if (scaled)
	{
		const float xs [4] = { 0, c0, w - c2, w };
		const float ys [4] = { 0, r0, h - r2, h };
		ctx.save();
		ctx.translate(rect._origin._x, rect._origin._y);
		for (int i = 0; i < 4; ++i)
		{
			for (int j = 0; j < 4; ++j)
			{
				grid [i] [j] = zgeo::Point(xs [i], ys [j]);
				ctx.apply(grid [i] [j], hint);
			}
		}
		ctx.restore();
		return;
	}
	zgeo::Point p00 = rect._origin;
	ctx.apply(p00, false);
	// The sides are mapped as sizes: their full length places the outer corners, and their
	// direction alone carries the native borders.
	zgeo::Size e(w, 0);
	zgeo::Size f(0, h);
	ctx.apply(e, false);
	ctx.apply(f, false);
	const zgeo::Point ev(e._width, e._height);
	const zgeo::Point fv(f._width, f._height);
	grid [0] [0] = p00;
	grid [3] [0] = offset_by(p00, ev, 1);
	grid [0] [3] = offset_by(p00, fv, 1);
	grid [3] [3] = offset_by(grid [3] [0], fv, 1);
	if (hint)
	{
		// Corners are rounded before the inner lines are derived, so the borders are measured from
		// the rounded corners and keep their native thickness.
		for (int k : { 0, 3 })
		{
			grid [0] [k] = rounded_point(grid [0] [k]);
			grid [3] [k] = rounded_point(grid [3] [k]);
		}
	}
	complete_sprung_grid(grid, unit(e), unit(f), c0, c2, r0, r2);
}

void PrimitiveHelper::complete_sprung_grid(zgeo::Point grid [4] [4], zgeo::Point const& u, zgeo::Point const& v, float c0, float c2, float r0, float r2)
{
	// Each line is measured from its nearest corner, so the centre takes up whatever length is
	// left. A negative factor walks back from the far side.
	grid [1] [0] = offset_by(grid [0] [0], u, c0);
	grid [2] [0] = offset_by(grid [3] [0], u, -c2);
	grid [1] [3] = offset_by(grid [0] [3], u, c0);
	grid [2] [3] = offset_by(grid [3] [3], u, -c2);
	grid [0] [1] = offset_by(grid [0] [0], v, r0);
	grid [3] [1] = offset_by(grid [3] [0], v, r0);
	grid [0] [2] = offset_by(grid [0] [3], v, -r2);
	grid [3] [2] = offset_by(grid [3] [3], v, -r2);
	// The inner crossings start from points on the top and bottom edges, so those must be set
	// first.
	grid [1] [1] = offset_by(grid [1] [0], v, r0);
	grid [2] [1] = offset_by(grid [2] [0], v, r0);
	grid [1] [2] = offset_by(grid [1] [3], v, -r2);
	grid [2] [2] = offset_by(grid [2] [3], v, -r2);
}

void PrimitiveHelper::display(GraphicContext& ctx, zwin::SprungImage const& image, zgeo::Rect const& rect, bool scaled, bool hint)
{
	if (rect.is_empty())
	{
		return;
	}
	zgeo::Point grid [4] [4];
	compute_sprung_grid(grid, ctx, rect,
		float(image.get_col_width(0)), float(image.get_col_width(2)),
		float(image.get_row_height(0)), float(image.get_row_height(2)), scaled, hint);
	for (int row = 0; row < 3; ++row)
	{
		for (int col = 0; col < 3; ++col)
		{
			zwin::Image const& part = image(col, row);
			// Slice (col, row) lies between lines col and col + 1 and lines row and row + 1;
			// neighbours share the same grid points, so their edges meet exactly.
			const zgeo::Quad dst(grid [col] [row], grid [col + 1] [row], grid [col + 1] [row + 1], grid [col] [row + 1]);
			ctx.get().draw(part, dst, part.get_texture_quad());
		}
	}
}

bool PrimitiveHelper::display(GraphicContext& ctx, zwin::AreaString const& text, zgeo::Point const& pos, unsigned long anchor_pos, unsigned long caret_pos, zwin::Color const& caret_color, zwin::Color const& selection_color)
{
	zgeo::Rect const& bounds = text.get_image_bounds();
	const zgeo::Point anchor(pos._x + bounds._origin._x, pos._y + bounds._origin._y);
	const zgeo::Point p = map_rounded_origin(ctx, anchor);
	zwin::GraphicContextInterface& target = ctx.get();
	target.save_graphic_state();
	target.concat_translate(p._x, p._y);
	// The order sets the layers: selection under the text, caret on top. The result of draw_text
	// is held back so that the caret is drawn and the state restored whatever it says.
	text.draw_selection(target, anchor_pos, caret_pos, selection_color);
	const bool res = text.draw_text(target);
	text.draw_caret(target, anchor_pos, caret_pos, caret_color);
	target.restore_graphic_state();
	return res;
}

zgeo::Point PrimitiveHelper::compute_label_point(GraphicContext& ctx, zgeo::Rect const& bounds, zgeo::Point const& pos, float align)
{
	float ix = 1;
	float iy = 1;
	ctx.get_inv_px(ix, iy);
	const float bx = bounds._origin._x;
	const float by = bounds._origin._y;
	// The alignment shift is floored in pixels and then turned into local units: a width of 41 at
	// align 0.5 gives 20 pixels, which is 10 units when ix is 0.5.
	return zgeo::Point(
		pos._x + bx * ix - ix * std::floor(align * bounds._size._width),
		pos._y + by * iy);
}

void PrimitiveHelper::display(GraphicContext& ctx, zwin::LabelString const& label, zgeo::Point const& pos, float align)
{
	zgeo::Rect const& bounds = label.get_typographic_bounds();
	const zgeo::Point lp = compute_label_point(ctx, bounds, pos, align);
	zwin::GraphicContextInterface& target = ctx.get();
	if (ctx.get_transform().is_translation_hint())
	{
		// Takes out the bounds origin that compute_label_point added, because the label is drawn
		// from its own origin: with ix at 1, pos at 10 and bounds starting at -2, lp is 8 and the
		// anchor is 10 again.
		const zgeo::Point anchor(lp._x - bounds._origin._x, lp._y - bounds._origin._y);
		const zgeo::Point p = map_rounded_origin(ctx, anchor);
		target.save_graphic_state();
		target.concat_translate(p._x, p._y);
		label.draw(target);
		target.restore_graphic_state();
		return;
	}
	// Not a pure translation: render off screen, then draw as an image.
	zwin::Cache cache(target, 0, 0, 1);
	cache.resize(bounds._size);
	// Marks the whole surface invalid, so that the clip to the invalid rectangle lets all of it be
	// cleared and drawn.
	cache.invalidate_all();
	if (cache)
	{
		cache.save_graphic_state();
		cache.clip(cache.get_invalid_rect());
		cache.clear();
		// Brings the top left of the bounds to the corner of the surface: bounds starting at -2
		// are shifted by 2. The image then starts at the bounds, so lp is used below as it is.
		cache.concat_translate(-bounds._origin._x, -bounds._origin._y);
		label.draw(cache);
		cache.validate();
		cache.restore_graphic_state();
	}
	const zwin::Image image = cache.get_image();
	// The label is already rendered in pixels, so it is placed at native size, turned with the
	// axes but not scaled again.
	const zgeo::Quad dst = compute_image_quad(ctx, float(image.get_width()), float(image.get_height()), lp, false, true);
	target.draw(image, dst, image.get_texture_quad());
}

}  // namespace brn::zani
