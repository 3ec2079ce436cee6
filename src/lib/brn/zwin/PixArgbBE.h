#pragma once

#include <cstdint>

namespace brn::zwin
{

// One pixel in memory order alpha, red, green, blue (what the PNG decoder gives).
class PixArgbBE
{
public:
	uint8_t _a = 0;
	uint8_t _r = 0;
	uint8_t _g = 0;
	uint8_t _b = 0;
};

static_assert(sizeof(PixArgbBE) == 4);

}  // namespace brn::zwin
