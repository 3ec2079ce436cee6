#pragma once

#include <cstdint>

namespace brn::zwin
{

// One positioned glyph of a typeset text.
class Glyph
{
public:
	virtual ~Glyph() = default;

	// Whether an OpenType feature applies, from the glyph's word edges.
	bool has_feature(uint32_t tag) const;

	static constexpr uint32_t make_tag(char const (&s)[5])
	{
		return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16)
			| (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3]));
	}

	uint32_t _gid = 0;
	uint32_t _slot = 0;
	uint32_t _char_index = UINT32_MAX;
	bool _rtl = false;
	bool _separator = false;
	bool _word_start = false;
	bool _word_end = false;
	float _advance = 0;
	float _x = 0;
	float _y = 0;
};

}  // namespace brn::zwin
