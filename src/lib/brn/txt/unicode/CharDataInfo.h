#pragma once

#include <cstdint>

namespace brn::txt::unicode
{

// One property record; code points with identical properties share it.
struct CharDataInfo
{
	// 0 when the code point maps to itself.
	int32_t _upper;
	int32_t _lower;
	int32_t _title;

	uint8_t _digit;           // Decimal digit value of Nd characters, else 0
	uint8_t _categ;           // Categ
	uint8_t _break_grapheme;  // GraphemeBreakProp
	uint8_t _break_line;      // LineBreakProp
	uint8_t _break_word;      // WordBreakProp
	uint8_t _bidi_class;      // BidiClass
};

static_assert(sizeof(CharDataInfo) == 20, "the tables are laid out for 20-byte records");

}  // namespace brn::txt::unicode
