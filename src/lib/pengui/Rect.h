#pragma once

#include "pengui/Coord2D.h"

#include <cstdint>

namespace pengui
{

// Left and top are inside, right and bottom are the first column and row outside.
class Rect
{
public:
	std::int32_t left = 0;
	std::int32_t top = 0;
	std::int32_t right = 0;
	std::int32_t bottom = 0;

	constexpr Rect() = default;
	constexpr Rect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
	:	left(l), top(t), right(r), bottom(b) {}

	constexpr bool is_point() const { return right == left && bottom == top; }
	constexpr bool contains(Coord2D const& p) const
	{
		return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
	}
	constexpr bool operator==(Rect const& o) const = default;
};

}  // namespace pengui
