#pragma once

namespace brn::zwin
{

// Straight (not premultiplied) alpha, red, green and blue in 0..1; the engine
// premultiplies when it draws.
class Color
{
public:
	Color() = default;
	Color(float alpha, float red, float green, float blue) : _a(alpha), _r(red), _g(green), _b(blue) {}
	// 8-bit components.
	Color(int a, int r, int g, int b);
	Color(float red, float green, float blue) : _a(1), _r(red), _g(green), _b(blue) {}
	// A grey.
	Color(float alpha, float level) : _a(alpha), _r(level), _g(level), _b(level) {}

	// Every fully transparent colour equals every other.
	bool operator==(Color const& other) const;
	bool operator!=(Color const& other) const { return !(*this == other); }

	// Component by component, t = 0 giving a.
	static Color interpolate(Color const& a, Color const& b, float t);

	float _a = 0;
	float _r = 0;
	float _g = 0;
	float _b = 0;
};

}  // namespace brn::zwin
