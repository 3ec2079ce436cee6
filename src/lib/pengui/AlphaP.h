#pragma once

#include <cstdint>

namespace pengui
{

// A pixel of alpha palette pictures: palette index, then alpha.
struct AlphaP
{
	std::uint8_t index = 0;
	std::uint8_t a = 0;
};

static_assert(sizeof(AlphaP) == 2);

}  // namespace pengui
