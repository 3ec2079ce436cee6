#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/Coord2D.h"
#include "pengui/PictureDrawableInterface.h"

#include <algorithm>
#include <cmath>

#include "basic/round_int.h"

namespace pengui
{

// Draws one anti-aliased column of a band whose top and bottom edges run
// straight from the column's left side (0) to its right side (1).
// R supplies the gamma table (R::gamma(int)).
template <class B, class R>
class TrapezSubPixColRenderer
{
public:
	// Rows are counted from pos; rows outside 0 .. height - 1 are not touched.
	static void render_column(PictureDrawableInterface& dst, Coord2D const& pos,
	                          AlphaRGB const& color, R const& renderer, int height,
	                          float top0, float bottom0, float top1, float bottom1);

	// The part of the unit row [y0, y0 + 1) lying above the edge going from
	// lo to hi across the column.
	static float area_above(float y0, float lo, float hi, float span);
};

template <class B, class R>
float TrapezSubPixColRenderer<B, R>::area_above(float y0, float lo, float hi, float span)
{
	float const y1 = y0 + 1;
	if (y0 >= hi && y0 >= lo)
	{
		return 0;
	}
	if (lo >= y1 && hi >= y1)
	{
		return 1;
	}
	auto s = [lo, span] (float y) { return (span == 0) ? 0.0f : (y - lo) / span; };
	if (y0 > lo)
	{
		return (y1 > hi) ? (1 - s(y0)) * (hi - y0) * 0.5f : 1 - (s(y0) + s(y1)) * 0.5f;
	}
	return (y1 > hi) ? ((lo - y0) + (hi - y0)) * 0.5f : 1 - s(y1) * (y1 - lo) * 0.5f;
}

template <class B, class R>
void TrapezSubPixColRenderer<B, R>::render_column(PictureDrawableInterface& dst,
	Coord2D const& pos, AlphaRGB const& color, R const& renderer, int height,
	float top0, float bottom0, float top1, float bottom1)
{
	float const lo_t = std::min(top0, top1);
	float const hi_t = std::max(top0, top1);
	float const lo_b = std::min(bottom0, bottom1);
	float const hi_b = std::max(bottom0, bottom1);
	if (! (lo_t < hi_b))
	{
		return;   // empty, inverted or not a number: nothing to draw
	}
	Coord2D const& size = dst.get_size();
	// Clamped before the conversion so that far-off edges cannot overflow it.
	float const lim = float(height) + 1;
	int const r_beg = std::max(0, int(std::floor(std::clamp(lo_t, -1.0f, lim))));
	int const r_end = std::min({ height, int(std::ceil(std::clamp(hi_b, -1.0f, lim))), size.y - pos.y });
	if (pos.x < 0 || pos.x >= size.x || pos.y < 0)
	{
		return;
	}
	AlphaRGB* const col_ptr = dst.get_data_ptr() + std::int64_t(pos.y) * size.x + pos.x;
	for (int r = r_beg; r < r_end; ++r)
	{
		float const y0 = float(r);
		float cover = area_above(y0, lo_b, hi_b, hi_b - lo_b) - area_above(y0, lo_t, hi_t, hi_t - lo_t);
		// Inverted edges would give a negative part; a pixel is never more than full.
		cover = std::clamp(cover, 0.0f, 1.0f);
		int const idx = std::clamp(basic::round_int(cover * float(color.a)), 0, 255);
		B::blend(col_ptr [std::int64_t(r) * size.x], renderer.gamma(idx), color);
	}
}

}  // namespace pengui
