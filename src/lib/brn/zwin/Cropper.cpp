/*
 * Copies a rectangle of the source into a resized destination, with the loops clipped to where
 * both overlap.
 */
#include "brn/zwin/Cropper.h"

#include "brn/zwin/Bitmap.h"

#include <algorithm>

namespace brn::zwin
{

void Cropper::set(int x, int y, unsigned width, unsigned height)
{
	_x = x;
	_y = y;
	_width = width;
	_height = height;
}

void Cropper::process(Bitmap& dst, Bitmap const& src) const
{
	dst.resize(_width, _height);
	// 64-bit bounds: a crop far outside the source must not wrap around.
	long long const x = _x;
	long long const y = _y;
	long long const j0 = std::max(0LL, -y);
	long long const j1 = std::min<long long>(_height, (long long)src.get_height() - y);
	// With x = -3, a width of 10 and a source 5 wide, i runs from 3 to 7 and reads columns 0 to 4.
	long long const i0 = std::max(0LL, -x);
	long long const i1 = std::min<long long>(_width, (long long)src.get_width() - x);
	for (long long j = j0; j < j1; ++j)
	{
		for (long long i = i0; i < i1; ++i)
		{
			dst(i, j) = src(i + x, j + y);
		}
	}
}

}  // namespace brn::zwin
