#pragma once

namespace brn::zgeo
{

class Rect;

// What a rectangle grows by on each side.
class Margin
{
public:
	static Margin const _zero;

	Margin() = default;
	Margin(float left, float top, float right, float bottom)
	:	_left(left), _top(top), _right(right), _bottom(bottom) {}
	// The margin that grows a rectangle around a point by r's extent around
	// the origin.
	explicit Margin(Rect const& r);

	// A NaN side always differs.
	bool operator!=(Margin const& other) const;

	float _left = 0;
	float _top = 0;
	float _right = 0;
	float _bottom = 0;
};

}  // namespace brn::zgeo
