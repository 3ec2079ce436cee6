/*
 * Converts components from 0 to 255 into floats, compares colours and blends them linearly, alpha
 * included.
 */
#include "brn/zwin/Color.h"

namespace brn::zwin
{

namespace
{

constexpr float ONE_255 = 0.003921569f;

float lerp(float a, float b, float t)
{
	// With t = 0.25, going from 0 to 1 gives 0.25.
	return a + (b - a) * t;
}

}  // namespace

Color::Color(int a, int r, int g, int b)
:	_a(float(a) * ONE_255)
,	_r(float(r) * ONE_255)
,	_g(float(g) * ONE_255)
,	_b(float(b) * ONE_255)
{
}

bool Color::operator==(Color const& other) const
{
	// Fully transparent colours are equal whatever their red, green and blue.
	if (_a == 0)
	{
		return other._a == 0;
	}
	return _a == other._a && _r == other._r && _g == other._g && _b == other._b;
}

Color Color::interpolate(Color const& a, Color const& b, float t)
{
	return Color(lerp(a._a, b._a, t), lerp(a._r, b._r, t), lerp(a._g, b._g, t), lerp(a._b, b._b, t));
}

}  // namespace brn::zwin
