/*
 * Draws the four edges of a rectangle straight into the buffer's pixels, each edge tested against
 * the buffer on its own.
 */
#include "pengui/OutlineRect.h"

#include "pengui/RenderingBufferInterface.h"

#include <algorithm>

namespace pengui
{

void OutlineRect::draw(RenderingBufferInterface& buf, Rect const& rect) const
{
	std::int64_t const bw = buf.get_size().x;
	std::int64_t const bh = buf.get_size().y;
	std::int64_t const l = rect.left;
	std::int64_t const t = rect.top;
	// Right and bottom are exclusive: a rectangle from 10 to 20 has its last column at 19. The
	// 64-bit type keeps the subtraction from overflowing.
	std::int64_t const r1 = std::int64_t(rect.right) - 1;
	std::int64_t const b1 = std::int64_t(rect.bottom) - 1;
	std::int64_t const x0 = std::max(std::min(l, bw), std::int64_t(0));
	std::int64_t const x1 = std::max(std::min(r1, bw - 1), std::int64_t(0));
	std::int64_t const y0 = std::max(std::min(t, bh), std::int64_t(0));
	std::int64_t const y1 = std::max(std::min(b1, bh - 1), std::int64_t(0));
	AlphaRGB* const pix_ptr = buf.get_data_ptr();
	auto const row = [&] (std::int64_t y) {
		if (0 <= y && y < bh)
		{
			for (std::int64_t x = x0; x <= x1; ++x)
			{
				pix_ptr [y * bw + x] = _color;
			}
		}
	};
	auto const column = [&] (std::int64_t x) {
		if (0 <= x && x < bw)
		{
			for (std::int64_t y = y0; y <= y1; ++y)
			{
				pix_ptr [y * bw + x] = _color;
			}
		}
	};
	// The edges are passed unclamped, so one outside the buffer is skipped instead of sliding to
	// the border.
	row(t);
	row(b1);
	column(l);
	column(r1);
}

}  // namespace pengui
