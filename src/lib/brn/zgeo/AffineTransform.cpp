/*
 * Carries points, sizes and rectangles through a matrix and a translation, in either direction.
 * The public calls differ only in the direction they ask for; map_point and map_size then choose
 * the forward or the inverse formula, and the hints choose its cheapest form. A backward transform
 * swaps the two directions, so its apply runs the inverse formula. Sizes go through the matrix
 * alone, without the translation.
 */
#include "brn/zgeo/AffineTransform.h"

#include "brn/zgeo/Rect.h"

#include <algorithm>

namespace brn::zgeo
{

AffineTransform::AffineTransform(bool backward_flag)
:	_backward_flag(backward_flag)
{
}

void AffineTransform::translate(float dx, float dy)
{
	// map_point returns at once while this hint is set, so it has to fall before the translation
	// counts.
	_identity_hint = false;
	if (_backward_flag)
	{
		// A backward transform stores the opposite move: after translate(10, 0) tx is -10, so
		// apply_inverse takes an x of 25 to 15 and apply takes it back to 25.
		_tx -= dx;
		_ty -= dy;
	}
	else if (_translation_hint)
	{
		_tx += dx;
		_ty += dy;
	}
	else
	{
		// The move is given in the inner frame, so it passes through the matrix before it joins
		// the translation.
		_tx += _xx * dx + _xy * dy;
		_ty += _yx * dx + _yy * dy;
	}
}

void AffineTransform::translate(float& old_tx, float& old_ty, float dx, float dy)
{
	old_tx = _tx;
	old_ty = _ty;
	translate(dx, dy);
}

// Does not touch the identity hint: the values count only after a translate has cleared it.
void AffineTransform::override_translate(float tx, float ty)
{
	_tx = tx;
	_ty = ty;
}

void AffineTransform::forward(Point& p) const
{
	// Tested first, because the diagonal hint is set along with this one for an identity matrix.
	if (_translation_hint)
	{
		p = Point(p._x + _tx, p._y + _ty);
	}
	else if (_diagonal_hint)
	{
		p = Point(_xx * p._x + _tx, _yy * p._y + _ty);
	}
	else if (_axis_swap_hint)
	{
		p = Point(_xy * p._y + _tx, _yx * p._x + _ty);
	}
	else
	{
		p = Point(_xx * p._x + _xy * p._y + _tx, _yx * p._x + _yy * p._y + _ty);
	}
}

// Solves the forward equations for the source point, whatever _backward_flag says. Outside the
// translation case the matrix must be invertible, as its entries or its determinant divide.
void AffineTransform::apply_backward(Point& p, bool round_flag) const
{
	float const x = p._x - _tx;
	float const y = p._y - _ty;
	if (_translation_hint)
	{
		p = Point(x, y);
	}
	else if (_diagonal_hint)
	{
		p = Point(x / _xx, y / _yy);
	}
	else if (_axis_swap_hint)
	{
		// With swapped axes the mapped y came from the source x and the mapped x from the source
		// y, so each is divided by the entry that scaled it.
		p = Point(y / _yx, x / _xy);
	}
	else
	{
		float const det = _xx * _yy - _xy * _yx;
		p = Point((_yy * x - _xy * y) / det, (_xx * y - _yx * x) / det);
	}
	if (round_flag)
	{
		p.nearest_integral();
	}
}

void AffineTransform::map_point(Point& p, bool round_flag, bool backward_flag) const
{
	if (_identity_hint)
	{
		return;
	}
	if (backward_flag)
	{
		apply_backward(p, round_flag);
		return;
	}
	forward(p);
	if (round_flag)
	{
		p.nearest_integral();
	}
}

void AffineTransform::apply(Point& p, bool round_flag) const
{
	map_point(p, round_flag, _backward_flag);
}

void AffineTransform::apply_inverse(Point& p, bool round_flag) const
{
	map_point(p, round_flag, !_backward_flag);
}

void AffineTransform::linear(Size& s) const
{
	if (_diagonal_hint)
	{
		s = Size(_xx * s._width, _yy * s._height);
	}
	else if (_axis_swap_hint)
	{
		s = Size(_xy * s._height, _yx * s._width);
	}
	else
	{
		s = Size(_xx * s._width + _xy * s._height, _yx * s._width + _yy * s._height);
	}
}

void AffineTransform::linear_inverse(Size& s) const
{
	if (_diagonal_hint)
	{
		s = Size(s._width / _xx, s._height / _yy);
	}
	else if (_axis_swap_hint)
	{
		s = Size(s._height / _yx, s._width / _xy);
	}
	else
	{
		float const det = _xx * _yy - _xy * _yx;
		s = Size((_yy * s._width - _xy * s._height) / det, (_xx * s._height - _yx * s._width) / det);
	}
}

void AffineTransform::map_size(Size& s, bool round_flag, bool inverse_flag) const
{
	// A translation does not change a size, which returns here as it came, before the rounding
	// step.
	if (_translation_hint)
	{
		return;
	}
	if (inverse_flag)
	{
		linear_inverse(s);
	}
	else
	{
		linear(s);
	}
	if (round_flag)
	{
		s.nearest_integral();
	}
}

void AffineTransform::apply(Size& s, bool round_flag) const
{
	map_size(s, round_flag, _backward_flag);
}

void AffineTransform::apply_inverse(Size& s, bool round_flag) const
{
	map_size(s, round_flag, !_backward_flag);
}

void AffineTransform::apply(Rect& r, bool /*round_flag*/) const
{
	Point o = r._origin;
	apply(o, false);
	// The sides are mapped as vectors, free of the translation. The corners are then o, o + u, o +
	// v and o + u + v, and their extremes give the bounds.
	Size u(r._size._width, 0);
	Size v(0, r._size._height);
	apply(u, false);
	apply(v, false);
	float const mx = std::min(o._x, o._x + u._width);
	float const nx = std::max(o._x, o._x + u._width);
	float const my = std::min(o._y, o._y + u._height);
	float const ny = std::max(o._y, o._y + u._height);
	// Under an identity matrix, x 10 with width -4 gives mx 6 and nx 10, so the result has x 6 and
	// width 4.
	float const x = std::min(mx, mx + v._width);
	float const right = std::max(nx, nx + v._width);
	float const y = std::min(my, my + v._height);
	float const bottom = std::max(ny, ny + v._height);
	r = Rect(x, y, right - x, bottom - y);
}

}  // namespace brn::zgeo
