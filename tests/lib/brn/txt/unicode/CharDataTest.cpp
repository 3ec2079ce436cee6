/*
 * Checks CharData against hand-picked values from Unicode 5.1, from single characters up to whole
 * sequences. The first tests look up properties by code point, the middle ones judge pairs of
 * characters or cells of the line-break table, and the last ones pass arrays of break classes to
 * the line and word break finders. Those finders write one result per character, which stands for
 * the gap after it. Runs of class SA go to a handler given as a function pointer, either the
 * default one or one defined here.
 */
#include "brn/txt/unicode/BidiClass.h"
#include "brn/txt/unicode/Categ.h"
#include "brn/txt/unicode/CharData.h"
#include "brn/txt/unicode/GraphemeBreakProp.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brn::txt::unicode;

namespace
{

struct CategCase
{
	Char c;
	int categ;
};

// Runs the line-break finder and returns one entry for every input class. len can be smaller than
// the vector, because a hard break ends the line early; entries past it are not part of the
// result.
std::vector<LineBreakAction> line_actions(
	std::vector<LineBreakProp> const& props, unsigned long& len,
	CharData::ComplexLineBreakHandler handler = CharData::find_complex_line_breaks_default)
{
	// Filled with a value no action has, so that unwritten pairs show.
	std::vector<LineBreakAction> actions(props.size(), LineBreakAction(-1));
	len = CharData::find_line_breaks(actions.data(), props.data(), props.size(), handler);
	return actions;
}

std::vector<int> word_breaks(std::vector<WordBreakProp> const& props)
{
	// 7 is neither 0 nor 1, so an entry that was not written shows up in the comparison.
	std::vector<unsigned char> brk(props.size(), 7);
	// Word breaking does not stop at line ends, so the whole input must be consumed.
	EXPECT_EQ(props.size(), CharData::find_word_breaks(brk.data(), props.data(), props.size()));
	// Widened to int, so that a failed comparison prints numbers and not control characters.
	return std::vector<int>(brk.begin(), brk.end());
}

// Short names for the expected lists below. PROHIBITED means no break, INDIRECT a break that needs
// spaces in between, DIRECT a break without any, and EXPLICIT the end of the line.
constexpr auto P = LineBreakAction_PROHIBITED;
constexpr auto I = LineBreakAction_INDIRECT;
constexpr auto D = LineBreakAction_DIRECT;
constexpr auto E = LineBreakAction_EXPLICIT;

}  // namespace

TEST(CharData, categories_of_sample_code_points_including_unassigned_ones)
{
	const CategCase cases [] =
	{
		{ 0x0041, Categ_LETTER_UPPERCASE },
		{ 0x0061, Categ_LETTER_LOWERCASE },
		{ 0x01C5, Categ_LETTER_TITLECASE },
		{ 0x0300, Categ_MARK_NONSPACING },
		{ 0x0030, Categ_NUMBER_DECIMAL_DIGIT },
		{ 0x0020, Categ_SEPARATOR_SPACE },
		{ 0x2028, Categ_SEPARATOR_LINE },
		{ 0xD800, Categ_OTHER_SURROGATE },
		{ 0xE000, Categ_OTHER_PRIVATE_USE },
		{ 0x10FFFD, Categ_OTHER_PRIVATE_USE },
		{ 0x4E00, Categ_LETTER_OTHER },
		{ 0x9FC3, Categ_LETTER_OTHER },      // last ideograph of 5.1
		{ 0x9FC4, Categ_OTHER_NOT_ASSIGNED },  // first of 5.2
		{ 0x20B8, Categ_OTHER_NOT_ASSIGNED },  // assigned only from 5.2
		{ 0x1F600, Categ_OTHER_NOT_ASSIGNED },
		{ 0xFFFF, Categ_OTHER_NOT_ASSIGNED },  // noncharacter
		{ 0xFDD0, Categ_OTHER_NOT_ASSIGNED },
		{ -1, Categ_OTHER_NOT_ASSIGNED },
		{ 0x110000, Categ_OTHER_NOT_ASSIGNED },
	};
	for (auto const& tc : cases)
	{
		EXPECT_EQ(tc.categ, CharData::get_categ(tc.c)) << std::hex << tc.c;
	}
	// Pins the numbers as well, since a consistent renumbering would pass all the named
	// comparisons above.
	EXPECT_EQ(100, Categ_OTHER_NOT_ASSIGNED);
	EXPECT_EQ(98, Categ_OTHER_SURROGATE);
}

TEST(CharData, unassigned_code_points_have_the_neutral_properties)
{
	// One unassigned code point inside the range and three values outside it, so the range has to
	// be checked before a table is indexed. The case functions must hand back even such a value
	// unchanged.
	for (Char c : { Char (0x20B8), Char (-5), Char (0x110000), Char (0x7FFFFFFF) })
	{
		EXPECT_EQ(LineBreakProp_XX, CharData::get_line_break_prop(c));
		EXPECT_EQ(WordBreakProp_OTHER, CharData::get_word_break_prop(c));
		EXPECT_EQ(GraphemeBreakProp_OTHER, CharData::get_grapheme_break_prop(c));
		EXPECT_EQ(BidiClass_ON, CharData::get_bidi_class(c));
		EXPECT_EQ(c, CharData::to_upper(c));
		EXPECT_EQ(c, CharData::to_lower(c));
		EXPECT_EQ(c, CharData::to_title(c));
	}
}

TEST(CharData, case_mappings)
{
	EXPECT_EQ(0x41, CharData::to_upper(0x61));
	EXPECT_EQ(0x41, CharData::to_upper(0x41));
	EXPECT_EQ(0x61, CharData::to_lower(0x41));
	EXPECT_EQ(0x3C3, CharData::to_lower(0x3A3));
	// This letter pair has three forms: 0x1C4 is upper case, 0x1C5 title case and 0x1C6 lower
	// case. Title case therefore cannot be derived from upper case.
	EXPECT_EQ(0x1C5, CharData::to_title(0x1C6));
	EXPECT_EQ(0x1C5, CharData::to_title(0x1C4));
	EXPECT_EQ(0x1C4, CharData::to_upper(0x1C6));
	EXPECT_EQ(0xDF, CharData::to_upper(0xDF));  // no single-character mapping
	EXPECT_EQ(0x41, CharData::to_title(0x61));
	// Both characters lie above 0xFFFF, so a mapping kept in 16 bits would fail here.
	EXPECT_EQ(0x10400, CharData::to_upper(0x10428));
	// Partners that came after 5.1 leave the character without a mapping.
	EXPECT_EQ(0x265, CharData::to_upper(0x265));  // U+A78D is from 6.0
	EXPECT_EQ(0x10D0, CharData::to_upper(0x10D0));  // Mtavruli is from 11.0
	EXPECT_EQ(0x13A0, CharData::to_lower(0x13A0));  // lower Cherokee is from 8.0
	// But 5.1's own additions are there.
	EXPECT_EQ(0xDF, CharData::to_lower(0x1E9E));
}

TEST(CharData, break_properties_and_bidi_classes)
{
	EXPECT_EQ(LineBreakProp_SA, CharData::get_line_break_prop(0x0E01));
	// The class numbers are pinned between the lookups, because they also serve as table indexes
	// and 28 has to stay unused between SP and BK.
	EXPECT_EQ(26, LineBreakProp_SA);
	EXPECT_EQ(LineBreakProp_SP, CharData::get_line_break_prop(0x0020));
	EXPECT_EQ(27, LineBreakProp_SP);
	EXPECT_EQ(LineBreakProp_BK, CharData::get_line_break_prop(0x2028));
	EXPECT_EQ(29, LineBreakProp_BK);
	EXPECT_EQ(LineBreakProp_LF, CharData::get_line_break_prop(0x000A));
	EXPECT_EQ(31, LineBreakProp_LF);
	EXPECT_EQ(LineBreakProp_AI, CharData::get_line_break_prop(0x00A7));
	EXPECT_EQ(35, LineBreakProp_AI);
	EXPECT_EQ(36, LineBreakProp_XX);

	// Values that newer Unicode versions split off, as 5.1 had them.
	EXPECT_EQ(LineBreakProp_CL, CharData::get_line_break_prop(0x0029));  // CP later
	EXPECT_EQ(LineBreakProp_AL, CharData::get_line_break_prop(0x05D0));  // HL later
	EXPECT_EQ(LineBreakProp_NS, CharData::get_line_break_prop(0x3041));  // CJ later
	EXPECT_EQ(LineBreakProp_CM, CharData::get_line_break_prop(0x200D));  // ZWJ later
	EXPECT_EQ(LineBreakProp_AL, CharData::get_line_break_prop(0x261D));  // EB later
	EXPECT_EQ(WordBreakProp_ALETTER, CharData::get_word_break_prop(0x05D0));
	EXPECT_EQ(WordBreakProp_MIDNUMLET, CharData::get_word_break_prop(0x0027));
	EXPECT_EQ(WordBreakProp_OTHER, CharData::get_word_break_prop(0x0022));
	EXPECT_EQ(WordBreakProp_OTHER, CharData::get_word_break_prop(0x0020));
	EXPECT_EQ(WordBreakProp_EXTEND, CharData::get_word_break_prop(0x200D));
	EXPECT_EQ(GraphemeBreakProp_EXTEND, CharData::get_grapheme_break_prop(0x200D));

	EXPECT_EQ(GraphemeBreakProp_L, CharData::get_grapheme_break_prop(0x1100));
	// Each group of 28 Hangul syllables starts with one that has no final consonant: 0xAC00 is LV,
	// and 0xAC01 adds a final and is LVT. The line classes H2 and H3 below make the same
	// distinction.
	EXPECT_EQ(GraphemeBreakProp_LV, CharData::get_grapheme_break_prop(0xAC00));
	EXPECT_EQ(GraphemeBreakProp_LVT, CharData::get_grapheme_break_prop(0xAC01));
	EXPECT_EQ(LineBreakProp_H2, CharData::get_line_break_prop(0xAC00));
	EXPECT_EQ(LineBreakProp_H3, CharData::get_line_break_prop(0xAC01));

	EXPECT_EQ(BidiClass_L, CharData::get_bidi_class(0x41));
	EXPECT_EQ(BidiClass_R, CharData::get_bidi_class(0x05D0));
	EXPECT_EQ(BidiClass_AL, CharData::get_bidi_class(0x0627));
	EXPECT_EQ(BidiClass_EN, CharData::get_bidi_class(0x30));
	EXPECT_EQ(BidiClass_NSM, CharData::get_bidi_class(0x300));
	EXPECT_EQ(BidiClass_B, CharData::get_bidi_class(0x0A));
	EXPECT_EQ(BidiClass_PDF, CharData::get_bidi_class(0x202C));
	EXPECT_EQ(BidiClass_ON, CharData::get_bidi_class(0x2066));  // isolates came in 6.3
	// U+0663 is the Arabic-Indic digit three, so digit values are not limited to ASCII.
	EXPECT_EQ(3, CharData::use_info(0x663)._digit);
}

// The arguments are the character before and the one after the gap; false means that the two stay
// together.
TEST(CharData, grapheme_cluster_boundaries)
{
	EXPECT_FALSE(CharData::is_grapheme_cluster_boundary(0x0D, 0x0A));
	// The order matters: CR LF is one unit, LF CR is two.
	EXPECT_TRUE(CharData::is_grapheme_cluster_boundary(0x0A, 0x0D));
	EXPECT_TRUE(CharData::is_grapheme_cluster_boundary(0x0A, 0x0A));
	EXPECT_FALSE(CharData::is_grapheme_cluster_boundary(0x65, 0x301));
	// A combining mark does not attach to a control character, although it does attach to the
	// letter above.
	EXPECT_TRUE(CharData::is_grapheme_cluster_boundary(0x0A, 0x301));
	EXPECT_FALSE(CharData::is_grapheme_cluster_boundary(0x1100, 0x1161));  // L V
	EXPECT_FALSE(CharData::is_grapheme_cluster_boundary(0xAC00, 0x11A8));  // LV T
	// The final consonant closes the syllable, so a following vowel starts a new cluster.
	EXPECT_TRUE(CharData::is_grapheme_cluster_boundary(0xAC01, 0x1161));   // LVT V
	EXPECT_FALSE(CharData::is_grapheme_cluster_boundary(0x915, 0x93F));    // SpacingMark
	EXPECT_TRUE(CharData::is_grapheme_cluster_boundary(0x61, 0x62));
	EXPECT_TRUE(CharData::is_grapheme_cluster_boundary(0x61, 0x20B8));
}

TEST(CharData, line_pair_table_follows_the_5_1_rules)
{
	auto at = [] (LineBreakProp b, LineBreakProp a)
	{
		// The row is the class before the gap and the column the class after it, so swapping the
		// arguments asks a different question.
		return CharData::_table_break_line [b * LineBreakProp_NBR_ELT_TABLE + a];
	};
	for (int a = 0; a < LineBreakProp_NBR_ELT_TABLE; ++a)
	{
		// OP SP* x (LB14); a mark after the spaces stays attached, too.
		EXPECT_EQ(
			(a == LineBreakProp_CM) ? LineBreakAction_COMB_PROHIBITED : P,
			at(LineBreakProp_OP, LineBreakProp (a))
		) << a;
	}
	EXPECT_EQ(I, at(LineBreakProp_AL, LineBreakProp_AL));
	EXPECT_EQ(D, at(LineBreakProp_ID, LineBreakProp_ID));
	EXPECT_EQ(P, at(LineBreakProp_AL, LineBreakProp_CL));   // LB13
	EXPECT_EQ(P, at(LineBreakProp_ID, LineBreakProp_GL));   // LB12 of 5.1, even after spaces
	// GL holds on to what follows but lets a line end after spaces, so the two orders of GL and ID
	// give different actions.
	EXPECT_EQ(I, at(LineBreakProp_GL, LineBreakProp_ID));
	EXPECT_EQ(P, at(LineBreakProp_CL, LineBreakProp_NS));   // LB16
	EXPECT_EQ(P, at(LineBreakProp_QU, LineBreakProp_OP));   // LB15
	EXPECT_EQ(P, at(LineBreakProp_B2, LineBreakProp_B2));   // LB17
	EXPECT_EQ(D, at(LineBreakProp_ZW, LineBreakProp_AL));   // LB8
	EXPECT_EQ(I, at(LineBreakProp_WJ, LineBreakProp_ID));   // LB11
	EXPECT_EQ(D, at(LineBreakProp_AL, LineBreakProp_OP));   // no LB30 in 5.1
	EXPECT_EQ(I, at(LineBreakProp_NU, LineBreakProp_PO));   // LB25
	EXPECT_EQ(I, at(LineBreakProp_HY, LineBreakProp_NU));
	EXPECT_EQ(I, at(LineBreakProp_IS, LineBreakProp_AL));   // LB29
	EXPECT_EQ(I, at(LineBreakProp_JL, LineBreakProp_H2));   // LB26
	// After a syllable with a final consonant only another final may follow without a break, so a
	// vowel breaks.
	EXPECT_EQ(D, at(LineBreakProp_H3, LineBreakProp_JV));
	EXPECT_EQ(LineBreakAction_COMB_INDIRECT, at(LineBreakProp_AL, LineBreakProp_CM));
	// A mark without a base counts as a letter (LB10), so its row must agree with the AL row here.
	EXPECT_EQ(at(LineBreakProp_AL, LineBreakProp_ID), at(LineBreakProp_CM, LineBreakProp_ID));
}

TEST(CharData, line_breaks_of_short_lines)
{
	unsigned long len = 0;
	// For "a b" nothing breaks before the space. The opportunity is stored at the space, after
	// which the new line would start, and the last character gets the end of line.
	EXPECT_EQ(
		(std::vector<LineBreakAction> { P, I, E }),
		line_actions({ LineBreakProp_AL, LineBreakProp_SP, LineBreakProp_AL }, len)
	);
	EXPECT_EQ(3u, len);

	// The hard break ends the line after two of the three classes; the third belongs to the next
	// call.
	auto act = line_actions({ LineBreakProp_AL, LineBreakProp_BK, LineBreakProp_AL }, len);
	EXPECT_EQ(2u, len);
	EXPECT_EQ(P, act [0]);
	EXPECT_EQ(E, act [1]);

	// CR and LF are taken together as one line end of length 2, while a CR or LF alone ends the
	// line after one.
	line_actions({ LineBreakProp_CR, LineBreakProp_LF, LineBreakProp_AL }, len);
	EXPECT_EQ(2u, len);
	line_actions({ LineBreakProp_CR, LineBreakProp_AL }, len);
	EXPECT_EQ(1u, len);
	line_actions({ LineBreakProp_LF, LineBreakProp_AL }, len);
	EXPECT_EQ(1u, len);
	// The last character gets EXPLICIT even when no hard break is there, because the text ends.
	EXPECT_EQ(
		(std::vector<LineBreakAction> { E }), line_actions({ LineBreakProp_ID }, len)
	);
	// Empty input has to return before either array is touched, as both are null.
	EXPECT_EQ(0u, CharData::find_line_breaks(nullptr, nullptr, 0, CharData::find_complex_line_breaks_default));

	// A space at the start acts as WJ; ideographs break directly.
	EXPECT_EQ(
		(std::vector<LineBreakAction> { I, D, D, E }),
		line_actions({ LineBreakProp_SP, LineBreakProp_ID, LineBreakProp_ID, LineBreakProp_ID }, len)
	);
	// "[ a": nothing breaks after an opening bracket, spaces or not.
	EXPECT_EQ(
		(std::vector<LineBreakAction> { P, P, E }),
		line_actions({ LineBreakProp_OP, LineBreakProp_SP, LineBreakProp_AL }, len)
	);
	// A mark takes its base's class; after a space it may start a line.
	EXPECT_EQ(
		(std::vector<LineBreakAction> { P, P, E }),
		line_actions({ LineBreakProp_ID, LineBreakProp_CM, LineBreakProp_NS }, len)
	);
	// The mark cannot join the space before it, so the gap gets the combining action and not a
	// plain one.
	EXPECT_EQ(
		(std::vector<LineBreakAction> { P, LineBreakAction_COMB_INDIRECT, E }),
		line_actions({ LineBreakProp_ID, LineBreakProp_SP, LineBreakProp_CM }, len)
	);
}

TEST(CharData, line_classes_outside_the_pair_table_are_resolved)
{
	// AI, SG and XX as AL (LB1), CB as ID: never an index past the table.
	unsigned long len = 0;
	EXPECT_EQ(
		(std::vector<LineBreakAction> { P, P, P, I, E }),
		line_actions({ LineBreakProp_AI, LineBreakProp_XX, LineBreakProp_SG, LineBreakProp_SP,
		               LineBreakProp_AL }, len)
	);
	// As an ideograph, CB allows a break on both sides even without spaces.
	EXPECT_EQ(
		(std::vector<LineBreakAction> { D, D, E }),
		line_actions({ LineBreakProp_AL, LineBreakProp_CB, LineBreakProp_AL }, len)
	);
	// 28 is the unused number and 50 lies past the last class. Both behave like letters, which
	// gives P between them.
	EXPECT_EQ(
		(std::vector<LineBreakAction> { P, E }),
		line_actions({ LineBreakProp (28), LineBreakProp (50) }, len)
	);
}

TEST(CharData, complex_context_runs_give_no_break_and_every_pair_an_action)
{
	unsigned long len = 0;
	// The edges of the run are judged as if it were made of letters, so without spaces there is no
	// break anywhere in the line.
	EXPECT_EQ(
		(std::vector<LineBreakAction> { P, P, P, E }),
		line_actions({ LineBreakProp_AL, LineBreakProp_SA, LineBreakProp_SA, LineBreakProp_AL }, len)
	);
	EXPECT_EQ(4u, len);
	EXPECT_EQ(
		(std::vector<LineBreakAction> { P, P, E }),
		line_actions({ LineBreakProp_SA, LineBreakProp_SA, LineBreakProp_SA }, len)
	);
	// The spaces around a run still give their break opportunities.
	EXPECT_EQ(
		(std::vector<LineBreakAction> { P, I, P, P, I, E }),
		line_actions({ LineBreakProp_AL, LineBreakProp_SP, LineBreakProp_SA, LineBreakProp_SA,
		               LineBreakProp_SP, LineBreakProp_AL }, len)
	);
	// A run next to ideographs breaks like a word of letters.
	EXPECT_EQ(
		(std::vector<LineBreakAction> { D, P, D, E }),
		line_actions({ LineBreakProp_ID, LineBreakProp_SA, LineBreakProp_SA, LineBreakProp_ID }, len)
	);
	// A hard break right after a run ends the line there.
	auto act = line_actions(
		{ LineBreakProp_SA, LineBreakProp_SA, LineBreakProp_LF, LineBreakProp_AL }, len
	);
	// The LF belongs to the line, so three classes are consumed and the letter after it is left
	// for the next call.
	EXPECT_EQ(3u, len);
	EXPECT_EQ(P, act [0]);
	EXPECT_EQ(P, act [1]);
	EXPECT_EQ(E, act [2]);

	// Calls the default handler directly with a single character. There is no gap to decide, so it
	// reports one character and the marker value stays in place.
	LineBreakAction one = LineBreakAction (-1);
	const LineBreakProp sa = LineBreakProp_SA;
	EXPECT_EQ(1u, CharData::find_complex_line_breaks_default(&one, &sa, LineBreakProp_AL, 1));
	EXPECT_EQ(LineBreakAction (-1), one);
}

namespace
{

// The handler is a plain function and cannot carry state, so its calls are counted in this global;
// a test has to clear it first.
unsigned long complex_handler_calls = 0;

// Breaks everywhere inside a run: proves that the line goes on after the
// position a handler returns.
unsigned long break_everywhere(
	LineBreakAction* action_arr, LineBreakProp const* prop_arr, LineBreakProp /*cls*/,
	unsigned long nbr_chars)
{
	++ complex_handler_calls;
	unsigned long pos = 0;
	// The bound is tested before the read, so the loop does not look past the end. The first class
	// is not examined, which lets the arrays start with the character before the run. For AL SA SA
	// AL it writes positions 0 and 1 and stops with pos at 2.
	while (pos + 1 < nbr_chars && prop_arr [pos + 1] == LineBreakProp_SA)
	{
		action_arr [pos] = LineBreakAction_DIRECT;
		++ pos;
	}
	// Decides the gap after the last SA as well, then returns that position.
	action_arr [pos] = LineBreakAction_DIRECT;
	return pos;
}

}  // namespace

TEST(CharData, line_breaks_hand_runs_to_the_given_handler)
{
	complex_handler_calls = 0;
	unsigned long len = 0;
	EXPECT_EQ(
		(std::vector<LineBreakAction> { D, D, D, P, I, E }),
		line_actions({ LineBreakProp_AL, LineBreakProp_SA, LineBreakProp_SA, LineBreakProp_AL,
		               LineBreakProp_SP, LineBreakProp_AL }, len, break_everywhere)
	);
	EXPECT_EQ(6u, len);
	// A run is handed over as a whole: two SA classes in a row make one call, not two.
	EXPECT_EQ(1u, complex_handler_calls);
}

TEST(CharData, word_boundaries)
{
	const WordBreakProp A = WordBreakProp_ALETTER;
	const WordBreakProp N = WordBreakProp_NUMERIC;
	const WordBreakProp X = WordBreakProp_EXTEND;
	const WordBreakProp F = WordBreakProp_FORMAT;
	const WordBreakProp O = WordBreakProp_OTHER;
	const WordBreakProp ML = WordBreakProp_MIDLETTER;
	const WordBreakProp MN = WordBreakProp_MIDNUM;
	const WordBreakProp MNL = WordBreakProp_MIDNUMLET;
	const WordBreakProp CR = WordBreakProp_CR;
	const WordBreakProp LF = WordBreakProp_LF;
	const WordBreakProp K = WordBreakProp_KATAKANA;
	const WordBreakProp ENL = WordBreakProp_EXTENDNUMLET;

	struct Case
	{
		std::vector<WordBreakProp> props;
		// 1 marks a word boundary after the character and 0 none. The end of the text is a
		// boundary, so the last entry is 1 in every case.
		std::vector<int> brk;
	};
	// A middle character joins only when the same kind stands on both sides. In "e.g" the gap
	// after e depends on the class two places on; with a space there, or with a digit before and a
	// letter after, all gaps become boundaries. Marks and format characters are skipped in that
	// search, except after a line end. The class number 20 lies past the last one and acts as
	// Other.
	const Case cases [] =
	{
		{ { A, MNL, A }, { 0, 0, 1 } },          // "e.g"
		{ { A, MNL, O }, { 1, 1, 1 } },
		{ { N, MN, N }, { 0, 0, 1 } },           // "3,5"
		{ { N, MNL, A }, { 1, 1, 1 } },
		{ { A, ML, ML, A }, { 1, 1, 1, 1 } },
		{ { A, A, O, N, A }, { 0, 1, 1, 0, 1 } },
		{ { CR, LF, A }, { 0, 1, 1 } },
		{ { A, X, F, A }, { 0, 0, 0, 1 } },      // WB4 then WB5
		{ { A, X, ML, X, A }, { 0, 0, 0, 0, 1 } },
		{ { A, ML, X, A }, { 0, 0, 0, 1 } },     // the mark does not hide the letter
		{ { LF, X, A }, { 1, 1, 1 } },           // nothing attaches to a line feed
		{ { A, X }, { 0, 1 } },
		{ { K, K, ENL, A, O }, { 0, 0, 0, 1, 1 } },
		{ { O }, { 1 } },
		{ { A, WordBreakProp (20), A }, { 1, 1, 1 } },
	};
	for (auto const& tc : cases)
	{
		EXPECT_EQ(tc.brk, word_breaks(tc.props));
	}
	// As with line breaks, an empty input must return 0 without reading the null arrays.
	EXPECT_EQ(0u, CharData::find_word_breaks(nullptr, nullptr, 0));
}
