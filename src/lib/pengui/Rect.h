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
	// Moved by d, saturating at the int32 range: the default hit box lies at
	// the int32 minimum and must not wrap.
	constexpr Rect moved(Coord2D const& d) const
	{
		return Rect(sat(left, d.x), sat(top, d.y), sat(right, d.x), sat(bottom, d.y));
	}

	constexpr bool operator==(Rect const& o) const = default;

private:
	static constexpr std::int32_t sat(std::int32_t a, std::int32_t b)
	{
		std::int64_t const s = std::int64_t(a) + b;
		return std::int32_t(s < INT32_MIN ? INT32_MIN : (s > INT32_MAX ? INT32_MAX : s));
	}
};

}  // namespace pengui
