#pragma once

#include <cstdint>

namespace pengui
{

// An accumulator of pixels: wide channels that do not saturate.
struct AlphaRGBInt
{
	std::int32_t a = 0;
	std::int32_t r = 0;
	std::int32_t g = 0;
	std::int32_t b = 0;
};

}  // namespace pengui
