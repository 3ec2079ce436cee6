#pragma once

namespace brn::txt::unicode
{

// Word break property (UAX #29). The word pair table has four more classes after
// these: a MidLetter, MidNumLet or MidNum seen together with the letter or digit
// that it joins.
enum WordBreakProp
{
	WordBreakProp_OTHER = 0,
	WordBreakProp_CR,
	WordBreakProp_LF,
	WordBreakProp_NEWLINE,
	WordBreakProp_EXTEND,
	WordBreakProp_FORMAT,
	WordBreakProp_KATAKANA,
	WordBreakProp_ALETTER,
	WordBreakProp_MIDLETTER,
	WordBreakProp_MIDNUM,
	WordBreakProp_MIDNUMLET,
	WordBreakProp_NUMERIC,
	WordBreakProp_EXTENDNUMLET,

	WordBreakProp_NBR_ELT,

	WordBreakProp_ALETTER_MIDLETTER = WordBreakProp_NBR_ELT,
	WordBreakProp_ALETTER_MIDNUMLET,
	WordBreakProp_NUMERIC_MIDNUM,
	WordBreakProp_NUMERIC_MIDNUMLET,

	WordBreakProp_NBR_ELT_TABLE
};

}  // namespace brn::txt::unicode
