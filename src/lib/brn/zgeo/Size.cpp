/*
 * Rounds sizes to whole units, to the nearest or upward, and defines the zero and the unbounded
 * size.
 */
#include "brn/zgeo/Size.h"

#include <cmath>
#include <limits>

namespace brn::zgeo
{

Size const Size::_zero(0, 0);
// The largest finite float: subtracting it from itself gives 0, not NaN.
Size const Size::_infinity(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());

void Size::nearest_integral()
{
	_width = static_cast<float>(std::floor(double(_width) + 0.5));
	_height = static_cast<float>(std::floor(double(_height) + 0.5));
}

Size upper_integral(Size const& s)
{
	return Size(std::ceil(s._width), std::ceil(s._height));
}

}  // namespace brn::zgeo
