#pragma once

#include <cstdint>

namespace pengui
{

// In memory blue, green, red, alpha: the little-endian word 0xAARRGGBB.
struct AlphaRGB
{
	std::uint8_t b = 0;
	std::uint8_t g = 0;
	std::uint8_t r = 0;
	std::uint8_t a = 0;

	bool operator==(AlphaRGB const& o) const = default;
};

static_assert(sizeof(AlphaRGB) == 4);

}  // namespace pengui
