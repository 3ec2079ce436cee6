#pragma once

#include <cstdint>

namespace brn::zwin
{

// Glyph indices [_begin, _end).
class GlyphRange
{
public:
	uint32_t _begin = 0;
	uint32_t _end = 0;
};

}  // namespace brn::zwin
