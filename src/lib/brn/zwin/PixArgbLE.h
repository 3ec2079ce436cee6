#pragma once

#include "brn/zwin/PixArgbBE.h"

#include <cstdint>

namespace brn::zwin
{

// One pixel in memory order blue, green, red, alpha: 0xAARRGGBB stored
// little-endian, what GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV reads.
class PixArgbLE
{
public:
	PixArgbLE() = default;
	PixArgbLE(uint8_t a, uint8_t r, uint8_t g, uint8_t b) : _b(b), _g(g), _r(r), _a(a) {}

	PixArgbLE& operator=(PixArgbBE const& other)
	{
		_b = other._b;
		_g = other._g;
		_r = other._r;
		_a = other._a;
		return *this;
	}

	bool operator==(PixArgbLE const& other) const = default;

	uint8_t _b = 0;
	uint8_t _g = 0;
	uint8_t _r = 0;
	uint8_t _a = 0;
};

static_assert(sizeof(PixArgbLE) == 4);

}  // namespace brn::zwin
