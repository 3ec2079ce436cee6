/*
 * Fills a pixel buffer with one colour, treating it as contiguous rows; the product is taken in 64
 * bits so that large sizes cannot overflow int.
 */
#include "pengui/fnc.h"

#include "pengui/RenderingBufferInterface.h"

#include <algorithm>
#include <cstdint>

namespace pengui
{

void pengui_fnc_fill_buffer(RenderingBufferInterface& buf, AlphaRGB const& color)
{
	Coord2D const& size = buf.get_size();
	if (size.x <= 0 || size.y <= 0)
	{
		return;
	}
	AlphaRGB* const pix_ptr = buf.get_data_ptr();
	std::fill(pix_ptr, pix_ptr + std::int64_t(size.x) * size.y, color);
}

}  // namespace pengui
