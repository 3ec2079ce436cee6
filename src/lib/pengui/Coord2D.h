/*
 * Pairs two 32-bit pixel values with component-wise sum, difference and equality, usable in
 * constant expressions; neither sum nor difference checks for overflow.
 */
#pragma once

#include <cstdint>

namespace pengui
{

// A point or a size in pixels.
class Coord2D
{
public:
	std::int32_t x = 0;
	std::int32_t y = 0;

	constexpr Coord2D() = default;
	constexpr Coord2D(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

	constexpr Coord2D operator+(Coord2D const& o) const { return Coord2D(x + o.x, y + o.y); }
	constexpr Coord2D operator-(Coord2D const& o) const { return Coord2D(x - o.x, y - o.y); }
	constexpr bool operator==(Coord2D const& o) const = default;
};

}  // namespace pengui
