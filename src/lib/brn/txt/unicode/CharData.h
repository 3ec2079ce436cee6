#pragma once

#include "brn/txt/unicode/Char.h"
#include "brn/txt/unicode/CharDataInfo.h"
#include "brn/txt/unicode/GraphemeBreakProp.h"
#include "brn/txt/unicode/LineBreakAction.h"
#include "brn/txt/unicode/LineBreakProp.h"
#include "brn/txt/unicode/WordBreakProp.h"

#include <cstdint>

namespace brn::txt::unicode
{

// Properties of Unicode 5.1 code points and the text breaks built on them:
// line break opportunities (UAX #14, pair table method), word and grapheme
// cluster boundaries (UAX #29). Constant tables only, so any thread may call.
// A lookup is two or three table reads; code points outside 0..0x10FFFF read
// as unassigned.
class CharData
{
public:
	typedef unsigned long (&ComplexLineBreakHandler)(
		LineBreakAction* action_arr, LineBreakProp const* prop_arr, LineBreakProp cls,
		unsigned long nbr_chars);

	static CharDataInfo const& use_info(Char c);

	static int get_categ(Char c);
	static int get_grapheme_break_prop(Char c);
	static int get_line_break_prop(Char c);
	static int get_word_break_prop(Char c);
	static int get_bidi_class(Char c);

	static Char to_upper(Char c);
	static Char to_lower(Char c);
	static Char to_title(Char c);

	static bool is_grapheme_cluster_boundary(Char c1, Char c2);

	// Writes the actions of one line into action_arr (action i lies between code
	// points i and i + 1, the last one is an explicit break) and returns the number
	// of code points of that line; call again from there for the next line.
	// Complex-context (SA) runs go to complex_handler, given the arrays from the
	// code point before the pair, the current class and the number of code points
	// from there to the end. When it returns r, it has written the actions 0 to r
	// of its arrays (those within the line), and the line goes on from its code
	// point r + 1.
	static unsigned long find_line_breaks(
		LineBreakAction* action_arr, LineBreakProp const* prop_arr, unsigned long nbr_chars,
		ComplexLineBreakHandler complex_handler);

	// Treats the run as AL (the default of rule LB1): no break inside it.
	static unsigned long find_complex_line_breaks_default(
		LineBreakAction* action_arr, LineBreakProp const* prop_arr, LineBreakProp cls,
		unsigned long nbr_chars);

	// Writes 1 (boundary) or 0 after each code point; returns nbr_chars.
	static unsigned long find_word_breaks(
		unsigned char* brk_arr, WordBreakProp const* prop_arr, unsigned long nbr_chars);

	static constexpr long _max_char = 0x10FFFF;
	static constexpr long _block_len = 256;
	static constexpr long _nbr_blocks = (_max_char + 1) / _block_len;

	// Generated at build time from the Unicode Character Database.
	static const long _nbr_pages;
	static const long _nbr_infos;
	static const uint16_t _index_page_list [_nbr_blocks];
	static const int16_t _index_info_list [];
	static const CharDataInfo _info_unique_list [];
	static const LineBreakAction _table_break_line [LineBreakProp_NBR_ELT_TABLE * LineBreakProp_NBR_ELT_TABLE];
	static const uint8_t _table_break_word [WordBreakProp_NBR_ELT_TABLE * WordBreakProp_NBR_ELT_TABLE];
	static const uint8_t _table_break_grapheme [GraphemeBreakProp_NBR_ELT * GraphemeBreakProp_NBR_ELT];

private:
	static int resolve_line_prop(int cls);
	static int resume_line_prop(int cls);
	static LineBreakAction decide_line_pair(int& cur, int next, bool after_sp);
	static void decide_word_pos(
		unsigned char& brk, int& prev_left, WordBreakProp const* prop_arr,
		unsigned long nbr_chars, unsigned long pos_left, unsigned long pos_right);
	static int join_word_mid(int mid, int neighbour);
	static int word_prop(int prop);
	static bool is_word_ext(int prop);
	static bool is_word_newline(int prop);
};

}  // namespace brn::txt::unicode
