/*
 * Turns a rectangle's extent around the origin into a margin, and compares margins side by side
 * without tolerance.
 */
#include "brn/zgeo/Margin.h"

#include "brn/zgeo/Rect.h"

namespace brn::zgeo
{

Margin const Margin::_zero;

// An x extent from -2 to 3 gives left 2 and right 3.
Margin::Margin(Rect const& r)
:	_left(-r._origin._x)
,	_top(-r._origin._y)
,	_right(r._origin._x + r._size._width)
,	_bottom(r._origin._y + r._size._height)
{
}

bool Margin::operator!=(Margin const& other) const
{
	return !(_left == other._left && _top == other._top
		&& _right == other._right && _bottom == other._bottom);
}

}  // namespace brn::zgeo
