/*
 * Cuts a bitmap into a three by three grid of images and works out column and row sizes for a
 * target rectangle. The constructor crops and uploads the parts, stored row by row, and records
 * the border sizes. get_cols_width() and get_rows_height() later share out a target from those
 * sizes alone, without looking at the images.
 */
#include "brn/zwin/opengl/SprungImage.h"

#include "brn/zgeo/Rect.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/Cropper.h"
#include "brn/zwin/GraphicContextInterface.h"

#include <cmath>

namespace brn::zwin
{

namespace
{

// Negative values and NaN become 0, as converting them directly is undefined; fractions are cut
// off.
uint32_t to_unsigned(float v)
{
	return (v > 0) ? uint32_t(v) : 0;
}

// With borders of 10 and 12, a target of 100 leaves 78 for the middle. A target of 15 leaves 0,
// and the borders keep their full 22.
void split(unsigned long& a, unsigned long& middle, unsigned long& b, uint32_t const fixed [3], float target)
{
	a = fixed [0];
	b = fixed [2];
	unsigned long const total = to_unsigned(target);
	middle = (total > a + b) ? total - a - b : 0;
}

}  // namespace

SprungImage::SprungImage(GraphicContextInterface& context, Bitmap const& bitmap, zgeo::Rect const& centre,
	SprungMode h, SprungMode v, FilterMode filter)
:	_engine_ptr(&context.use_engine())
{
	float const x = centre._origin._x;
	float const y = centre._origin._y;
	float const w = centre._size._width;
	float const hh = centre._size._height;
	float const bw = float(bitmap.get_width());
	float const bh = float(bitmap.get_height());
	float const xs [3] = { 0, x, x + w };
	// The last column takes what remains: a bitmap 30 wide with a centre at 10 of width 8 gives
	// 10, 8 and 12.
	float const ws [3] = { x, w, bw - w - x };
	float const ys [3] = { 0, y, y + hh };
	float const hs [3] = { y, hh, bh - hh - y };
	for (int row = 0; row < 3; ++row)
	{
		for (int col = 0; col < 3; ++col)
		{
			zgeo::Rect const part(xs [col], ys [row], ws [col], hs [row]);
			if (part.is_empty())
			{
				// Skipped parts, empty or fully transparent, stay default images and cost no
				// texture.
				continue;
			}
			Cropper crop;
			crop.set(int(std::floor(part._origin._x)), int(std::floor(part._origin._y)),
				to_unsigned(part._size._width), to_unsigned(part._size._height));
			Bitmap cut;
			crop.process(cut, bitmap);
			if (cut.is_fully_transparent())
			{
				continue;
			}
			// Only the middle column takes the horizontal mode and only the middle row the
			// vertical one, so corners get 0 for both.
			SprungMode const mh = (col == 1) ? h : 0;
			SprungMode const mv = (row == 1) ? v : 0;
			_parts [row * 3 + col] = Image(context, cut, mh, mv, filter);
		}
		// The outer index serves for columns too, as both arrays have three entries. Sizes are
		// recorded even for skipped parts, so the layout keeps their room.
		_col_w [row] = to_unsigned(ws [row]);
		_row_h [row] = to_unsigned(hs [row]);
	}
}

void SprungImage::get_cols_width(unsigned long& left, unsigned long& middle, unsigned long& right, zgeo::Rect const& r) const
{
	split(left, middle, right, _col_w, r._size._width);
}

void SprungImage::get_rows_height(unsigned long& top, unsigned long& middle, unsigned long& bottom, zgeo::Rect const& r) const
{
	split(top, middle, bottom, _row_h, r._size._height);
}

void SprungImage::set_sizes(uint32_t const col_w [3], uint32_t const row_h [3])
{
	for (int i = 0; i < 3; ++i)
	{
		_col_w [i] = col_w [i];
		_row_h [i] = row_h [i];
	}
}

}  // namespace brn::zwin
