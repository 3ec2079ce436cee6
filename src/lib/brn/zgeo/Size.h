#pragma once

namespace brn::zgeo
{

// An extent in view units. Negative sides are allowed and mean nothing is covered.
class Size
{
public:
	static Size const _zero;
	static Size const _infinity;

	Size() = default;
	Size(float width, float height) : _width(width), _height(height) {}

	// Same rule as Point::nearest_integral.
	void nearest_integral();

	bool operator==(Size const& other) const = default;

	float _width = 0;
	float _height = 0;
};

Size upper_integral(Size const& s);

}  // namespace brn::zgeo
