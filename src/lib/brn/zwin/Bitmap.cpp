/*
 * Allocates, exchanges, premultiplies, clears and tests pixels kept in one row-major vector, where
 * a pixel's index is y * width + x.
 */
#include "brn/zwin/Bitmap.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace brn::zwin
{

void Bitmap::resize(unsigned long width, unsigned long height)
{
	unsigned long const lim = std::numeric_limits<uint32_t>::max();
	// Dividing the limit by the height avoids computing a product that could overflow; the zero
	// test guards the division.
	if (width > lim || height > lim || (height != 0 && width > _pix.max_size() / height))
	{
		throw std::length_error("Bitmap::resize : size too large");
	}
	// Allocated aside and then swapped in, so a failed allocation leaves the bitmap unchanged.
	std::vector<PixArgbLE> pix(width * height);
	_pix.swap(pix);
	_width = uint32_t(width);
	_height = uint32_t(height);
}

void Bitmap::swap(Bitmap& other)
{
	std::swap(_width, other._width);
	std::swap(_height, other._height);
	_pix.swap(other._pix);
}

void Bitmap::premultiply()
{
	for (PixArgbLE& p : _pix)
	{
		unsigned const a = p._a;
		// For example, 200 at alpha 128 gives 25600 >> 8 = 100.
		p._r = uint8_t((p._r * a) >> 8);
		p._g = uint8_t((p._g * a) >> 8);
		p._b = uint8_t((p._b * a) >> 8);
	}
}

void Bitmap::clear_rect(unsigned long x, unsigned long y, unsigned long width, unsigned long height)
{
	for (unsigned long row = y; row < y + height; ++row)
	{
		PixArgbLE* const row_ptr = &_pix[row * _width + x];
		std::fill(row_ptr, row_ptr + width, PixArgbLE());
	}
}

bool Bitmap::is_fully_transparent() const
{
	return std::all_of(_pix.begin(), _pix.end(), [](PixArgbLE const& p) { return p._a == 0; });
}

}  // namespace brn::zwin
