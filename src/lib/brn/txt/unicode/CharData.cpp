#include "brn/txt/unicode/CharData.h"

#include "brn/txt/unicode/GraphemeBreakProp.h"

#include <algorithm>

namespace brn::txt::unicode
{

CharDataInfo const& CharData::use_info(Char c)
{
	if (c < 0 || c > _max_char)
	{
		return _info_unique_list [0];
	}
	const uint16_t page = _index_page_list [c / _block_len];
	int info_index;
	if ((page & 0x8000) != 0)
	{
		info_index = page & 0x7FFF;
	}
	else
	{
		info_index = _index_info_list [long (page) * _block_len + (c & (_block_len - 1))];
	}
	return _info_unique_list [info_index];
}

int CharData::get_categ(Char c)
{
	return use_info(c)._categ;
}

int CharData::get_grapheme_break_prop(Char c)
{
	return use_info(c)._break_grapheme;
}

int CharData::get_line_break_prop(Char c)
{
	return use_info(c)._break_line;
}

int CharData::get_word_break_prop(Char c)
{
	return use_info(c)._break_word;
}

int CharData::get_bidi_class(Char c)
{
	return use_info(c)._bidi_class;
}

Char CharData::to_upper(Char c)
{
	const Char m = use_info(c)._upper;
	return (m != 0) ? m : c;
}

Char CharData::to_lower(Char c)
{
	const Char m = use_info(c)._lower;
	return (m != 0) ? m : c;
}

Char CharData::to_title(Char c)
{
	const Char m = use_info(c)._title;
	return (m != 0) ? m : c;
}

bool CharData::is_grapheme_cluster_boundary(Char c1, Char c2)
{
	const int p1 = get_grapheme_break_prop(c1);
	const int p2 = get_grapheme_break_prop(c2);
	return _table_break_grapheme [p1 * GraphemeBreakProp_NBR_ELT + p2] != 0;
}

unsigned long CharData::find_line_breaks(
	LineBreakAction* action_arr, LineBreakProp const* prop_arr, unsigned long nbr_chars,
	ComplexLineBreakHandler complex_handler)
{
	if (nbr_chars == 0)
	{
		return 0;
	}

	int cur = resume_line_prop(prop_arr [0]);
	if (nbr_chars == 1 || cur == LineBreakProp_BK)
	{
		action_arr [0] = LineBreakAction_EXPLICIT;
		return 1;
	}

	unsigned long pos = 1;
	for ( ; pos < nbr_chars && cur != LineBreakProp_BK; ++pos)
	{
		const int next = prop_arr [pos];
		if (cur == LineBreakProp_CR && next != LineBreakProp_LF)
		{
			break;
		}

		// Hard breaks and spaces: never break before them (LB6, LB7). A space
		// keeps the class before it, so the pair after the spaces is looked up
		// with that class (the "indirect" entries of the table).
		if (next == LineBreakProp_SP)
		{
			action_arr [pos - 1] = LineBreakAction_PROHIBITED;
			continue;
		}
		if (next == LineBreakProp_BK || next == LineBreakProp_NL || next == LineBreakProp_LF)
		{
			action_arr [pos - 1] = LineBreakAction_PROHIBITED;
			cur = LineBreakProp_BK;
			continue;
		}
		if (next == LineBreakProp_CR)
		{
			action_arr [pos - 1] = LineBreakAction_PROHIBITED;
			cur = LineBreakProp_CR;
			continue;
		}

		if (cur == LineBreakProp_SA || next == LineBreakProp_SA)
		{
			const unsigned long nbr_left = nbr_chars - pos + 1;
			const unsigned long skip = complex_handler(
				action_arr + pos - 1, prop_arr + pos - 1, LineBreakProp (cur), nbr_left
			);
			pos += std::min(skip, nbr_left);
			if (pos < nbr_chars)
			{
				cur = resume_line_prop(prop_arr [pos]);
			}
			continue;
		}

		action_arr [pos - 1] = decide_line_pair(
			cur, resolve_line_prop(next), prop_arr [pos - 1] == LineBreakProp_SP
		);
	}

	const unsigned long len = std::min(nbr_chars, pos);
	action_arr [len - 1] = LineBreakAction_EXPLICIT;

	return len;
}

unsigned long CharData::find_complex_line_breaks_default(
	LineBreakAction* action_arr, LineBreakProp const* prop_arr, LineBreakProp cls,
	unsigned long nbr_chars)
{
	if (nbr_chars < 2)
	{
		return 1;
	}

	// Without a dictionary the run is one word: SA as AL, as rule LB1 advises.
	// Every pair from the one entering the run to the one leaving it is written.
	int cur = (cls == LineBreakProp_SA) ? int (LineBreakProp_AL) : resolve_line_prop(cls);
	unsigned long pos = 1;
	for ( ; ; ++pos)
	{
		const int next = prop_arr [pos];
		if (   next == LineBreakProp_SP
		    || next == LineBreakProp_BK || next == LineBreakProp_NL
		    || next == LineBreakProp_LF || next == LineBreakProp_CR)
		{
			action_arr [pos - 1] = LineBreakAction_PROHIBITED;
		}
		else
		{
			const int next_tbl =
				(next == LineBreakProp_SA) ? int (LineBreakProp_AL) : resolve_line_prop(next);
			action_arr [pos - 1] = decide_line_pair(
				cur, next_tbl, prop_arr [pos - 1] == LineBreakProp_SP
			);
		}
		if (next != LineBreakProp_SA || pos + 1 >= nbr_chars)
		{
			break;
		}
	}

	// The caller resumes on the code point after the last one it covers, which
	// here is the first one after the run.
	return pos - 1;
}

unsigned long CharData::find_word_breaks(
	unsigned char* brk_arr, WordBreakProp const* prop_arr, unsigned long nbr_chars)
{
	if (nbr_chars == 0)
	{
		return 0;
	}
	brk_arr [nbr_chars - 1] = 1;

	// Left code point of the last decided position, for the compound classes.
	int prev_left = -1;
	unsigned long pos = 0;
	while (pos + 1 < nbr_chars)
	{
		const int left = word_prop(prop_arr [pos]);
		const int right = word_prop(prop_arr [pos + 1]);
		if (is_word_ext(right) && ! is_word_newline(left))
		{
			// WB4: the run of Extend and Format belongs to the code point before it.
			unsigned long end = pos + 1;
			while (end < nbr_chars && is_word_ext(word_prop(prop_arr [end])))
			{
				brk_arr [end - 1] = 0;
				++ end;
			}
			if (end >= nbr_chars)
			{
				break;
			}
			decide_word_pos(brk_arr [end - 1], prev_left, prop_arr, nbr_chars, pos, end);
			pos = end;
		}
		else
		{
			decide_word_pos(brk_arr [pos], prev_left, prop_arr, nbr_chars, pos, pos + 1);
			++ pos;
		}
	}

	return nbr_chars;
}

// Classes that the pair table does not hold: the defaults of rule LB1 (AI, SG
// and XX as AL), and CB, which breaks on both sides (LB20), as ID.
int CharData::resolve_line_prop(int cls)
{
	if (cls >= 0 && cls < LineBreakProp_NBR_ELT_TABLE)
	{
		return cls;
	}
	if (cls == LineBreakProp_CB)
	{
		return LineBreakProp_ID;
	}
	return LineBreakProp_AL;
}

// Class of the code point a line (or the rest of it) starts from.
int CharData::resume_line_prop(int cls)
{
	switch (cls)
	{
	case LineBreakProp_LF:
	case LineBreakProp_NL:
		return LineBreakProp_BK;
	case LineBreakProp_SP:
		return LineBreakProp_WJ;
	case LineBreakProp_BK:
	case LineBreakProp_CR:
	case LineBreakProp_SA:
		return cls;
	default:
		return resolve_line_prop(cls);
	}
}

LineBreakAction CharData::decide_line_pair(int& cur, int next, bool after_sp)
{
	LineBreakAction action = _table_break_line [cur * LineBreakProp_NBR_ELT_TABLE + next];
	switch (action)
	{
	case LineBreakAction_INDIRECT:
		action = after_sp ? LineBreakAction_INDIRECT : LineBreakAction_PROHIBITED;
		break;
	case LineBreakAction_COMB_PROHIBITED:
		if (! after_sp)
		{
			// The mark takes its base's class (LB9).
			return action;
		}
		break;
	case LineBreakAction_COMB_INDIRECT:
		if (! after_sp)
		{
			return LineBreakAction_PROHIBITED;
		}
		break;
	default:
		break;
	}
	cur = next;

	return action;
}

void CharData::decide_word_pos(
	unsigned char& brk, int& prev_left, WordBreakProp const* prop_arr,
	unsigned long nbr_chars, unsigned long pos_left, unsigned long pos_right)
{
	const int left = word_prop(prop_arr [pos_left]);
	const int right = word_prop(prop_arr [pos_right]);

	if (left == WordBreakProp_CR && right == WordBreakProp_LF)
	{
		brk = 0;
	}
	else if (is_word_newline(left) || is_word_newline(right))
	{
		brk = 1;
	}
	else
	{
		// The previous code point joins a mid character on the left (WB7, WB11),
		// the next one apart from marks on the right (WB6, WB12).
		const int left_tbl = join_word_mid(left, prev_left);
		int right_tbl = right;
		if (   right == WordBreakProp_MIDLETTER || right == WordBreakProp_MIDNUMLET
		    || right == WordBreakProp_MIDNUM)
		{
			unsigned long pos_after = pos_right + 1;
			while (pos_after < nbr_chars && is_word_ext(word_prop(prop_arr [pos_after])))
			{
				++ pos_after;
			}
			if (pos_after < nbr_chars)
			{
				right_tbl = join_word_mid(right, word_prop(prop_arr [pos_after]));
			}
		}

		brk = _table_break_word [left_tbl * WordBreakProp_NBR_ELT_TABLE + right_tbl];
	}

	prev_left = left;
}

// Compound class of a mid character next to the letter or digit it may join.
int CharData::join_word_mid(int mid, int neighbour)
{
	if (neighbour == WordBreakProp_ALETTER)
	{
		if (mid == WordBreakProp_MIDLETTER)
		{
			return WordBreakProp_ALETTER_MIDLETTER;
		}
		if (mid == WordBreakProp_MIDNUMLET)
		{
			return WordBreakProp_ALETTER_MIDNUMLET;
		}
	}
	else if (neighbour == WordBreakProp_NUMERIC)
	{
		if (mid == WordBreakProp_MIDNUM)
		{
			return WordBreakProp_NUMERIC_MIDNUM;
		}
		if (mid == WordBreakProp_MIDNUMLET)
		{
			return WordBreakProp_NUMERIC_MIDNUMLET;
		}
	}
	return mid;
}

int CharData::word_prop(int prop)
{
	return (prop >= 0 && prop < WordBreakProp_NBR_ELT) ? prop : int (WordBreakProp_OTHER);
}

bool CharData::is_word_ext(int prop)
{
	return prop == WordBreakProp_EXTEND || prop == WordBreakProp_FORMAT;
}

bool CharData::is_word_newline(int prop)
{
	return    prop == WordBreakProp_CR || prop == WordBreakProp_LF
	       || prop == WordBreakProp_NEWLINE;
}

}  // namespace brn::txt::unicode
