/*
 * Checks how Typesetter turns a text into glyphs, runs, lines and caret positions, and how
 * AreaString and LabelString build on it. The fixture's make fills the shared _text and returns a
 * typesetter for it. Substitution tests read the glyphs straight after that, while tests of
 * positions and lines first call layout_line. Text uses the font with the made-up substitution and
 * kerning tables unless a test passes another one. Drawing goes to a RecordingContext, whose
 * recorded fills stand for carets and selections.
 */
#include "RecordingContext.h"
#include "TestFonts.h"

#include "brn/zwin/AreaString.h"
#include "brn/zwin/LabelString.h"
#include "brn/zwin/Scripture.h"
#include "brn/zwin/Typesetter.h"
#include "brn/zwin/freetype/Font.h"
#include "brn/zwin/freetype/FontManager.h"

#include <gtest/gtest.h>

#include <memory>

using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using brn::zwin::AreaString;
using brn::zwin::Color;
using brn::zwin::Font;
using brn::zwin::FontManager;
using brn::zwin::LabelString;
using brn::zwin::Scripture;
using brn::zwin::Typesetter;

namespace
{

class TypesetterTest
:	public ::testing::Test
{
protected:
	void SetUp() override
	{
		plx_test::ensure_test_fonts();
		// This size makes the kerning easy to check: with 2048 units to the em, 20.48 pixels give
		// 0.01 pixel per unit, so a kerning value of -200 becomes -2 pixels.
		_font = FontManager::use_instance().get_font("PlxTestKern0", 20.48f);
		_plain = FontManager::use_instance().get_font("DejaVuSans", 20.48f);
		ASSERT_NE(nullptr, _font);
		ASSERT_NE(nullptr, _plain);
	}

	// Without a font the text gets _font. Each call replaces the contents of _text, from which
	// earlier typesetters were built, so a test finishes with one typesetter before it makes the
	// next.
	std::unique_ptr<Typesetter> make(std::basic_string<long> const& text, Font const* font = nullptr)
	{
		_text = Scripture();
		_text.begin_edit();
		_text.push_state_font((font != nullptr) ? *font : *_font);
		_text.insert(0, text);
		_text.end_edit();
		return std::make_unique<Typesetter>(_text);
	}

	// Asks FreeType directly, which gives the tests a value that does not come from the
	// typesetter. The metric is in 64ths of a pixel, so 640 means 10 pixels. The light hinting
	// target matters because hinting can change the advance.
	float advance(unsigned gid)
	{
		FT_Load_Glyph(_font->get_face(), gid, FT_LOAD_TARGET_LIGHT);
		return float(_font->get_face()->glyph->metrics.horiAdvance) / 64;
	}

	std::vector<unsigned> gids(Typesetter const& ts)
	{
		std::vector<unsigned> res;
		for (auto const& g : ts.get_glyphs()) { res.push_back(g._gid); }
		return res;
	}

	Font* _font = nullptr;
	Font* _plain = nullptr;
	Scripture _text;
};

// Picks the recorded fills in the order they were made, so that other drawing calls do not disturb
// the counts.
std::vector<plx_test::RecordingContext::Call> fills(plx_test::RecordingContext const& ctx)
{
	std::vector<plx_test::RecordingContext::Call> res;
	for (auto const& c : ctx.calls)
	{
		if (c.kind == "fill") { res.push_back(c); }
	}
	return res;
}

}  // namespace

TEST_F(TypesetterTest, LigaturesMergeGlyphsAndKeepCharactersInside)
{
	auto const& g = plx_test::get_test_gids();
	const struct { std::basic_string<long> text; std::vector<unsigned> glyphs; } cases[] = {
		{ { 'f', 'i' }, { g.fi } },
		// The three-glyph ligature comes first in the set and wins.
		{ { 'f', 'f', 'i' }, { g.ffi } },
		{ { 'f', 'i', 'l' }, { g.fi, g.l } },
		{ { 'f', 'l' }, { g.f, g.l } },
		// A lookup named only by "smcp" never applies.
		{ { 'x', 'c', 'x' }, { _font->get_gid('x'), g.c, _font->get_gid('x') } },
	};
	for (auto const& c : cases)
	{
		auto ts = make(c.text);
		EXPECT_EQ(c.glyphs, gids(*ts)) << c.text.size();
		for (unsigned long i = 0; i < c.text.size(); ++i)
		{
			// Characters swallowed by a ligature must still lead to an existing glyph: the three
			// characters of "ffi" share one glyph, so each index has to be 0.
			EXPECT_LT(ts->get_glyph_index(i), ts->get_glyphs().size());
		}
		ASSERT_EQ(1u, ts->get_runs().size());
		// The end of the run shrinks with the glyphs: "fi" is two characters but its run ends at
		// 1.
		EXPECT_EQ(c.glyphs.size(), ts->get_runs()[0]._glyph_end);
	}
	// The same text in a face without "GSUB" keeps its glyphs.
	auto plain = make({ 'f', 'i' }, FontManager::use_instance().get_font("PlxTestKern1", 20.48f));
	EXPECT_EQ((std::vector<unsigned> { g.f, g.i }), gids(*plain));
}

TEST_F(TypesetterTest, RightToLeftLigaturesStartAtTheLogicallyFirstGlyph)
{
	auto const& g = plx_test::get_test_gids();
	auto ts = make({ 0x05D0, 0x05D1 });
	EXPECT_EQ((std::vector<unsigned> { g.gimel }), gids(*ts));
	EXPECT_EQ(0u, ts->get_glyph_index(0));
	EXPECT_EQ(0u, ts->get_glyph_index(1));
	// Bet then alef: the ligature's first glyph is not first in reading order.
	auto other = make({ 0x05D1, 0x05D0 });
	// Glyphs are kept from left to right on the screen, so right-to-left text shows up here in the
	// reverse of its character order.
	EXPECT_EQ((std::vector<unsigned> { g.alef, g.bet }), gids(*other));
	// In a longer word the ligature's neighbours keep their glyphs.
	auto longer = make({ 0x05D2, 0x05D0, 0x05D1, 0x05D2 });
	// Four characters give three glyphs: the middle one is the ligature of alef and bet, the outer
	// two are the text's own gimels.
	EXPECT_EQ((std::vector<unsigned> { g.gimel, g.gimel, g.gimel }), gids(*longer));
	for (unsigned long i = 0; i < 4; ++i)
	{
		EXPECT_LT(longer->get_glyph_index(i), longer->get_glyphs().size());
	}
	longer->layout_line(Scripture::Range(0, 4), 1000, false, nullptr);
	// The layout must go on using the shortened run, which ends at 3 glyphs and not at 4
	// characters.
	EXPECT_EQ(3u, longer->get_runs()[0]._glyph_end);
}

TEST_F(TypesetterTest, SingleSubstitutionsFollowWordEdges)
{
	auto const& g = plx_test::get_test_gids();
	const unsigned x = _font->get_gid('x');
	// init turns a word-initial a into A, fina a word-final b into B.
	auto ts = make({ 'a', 'x', 'b', ' ', 'a', ' ', 'x', 'a', 'b' });
	const unsigned sp = _font->get_gid(' ');
	// The lone a is both first and last in its word and keeps its glyph, as does the a in the
	// middle of "xab". The b closes a word both times and changes.
	EXPECT_EQ((std::vector<unsigned> { g.A, x, g.B, sp, g.a, sp, x, g.a, g.B }), gids(*ts));

	ASSERT_GE(g.char_g5, 0);
	auto five = make({ g.char_g5 });
	EXPECT_EQ(5u, _plain->get_gid(g.char_g5));
	// The delta is added modulo 65536: 5 + 0xFFFF is 65540, which wraps to 4.
	EXPECT_EQ(4u, five->get_glyphs()[0]._gid);
}

TEST_F(TypesetterTest, WordFlagsAndRightToLeftSlots)
{
	auto ts = make({ 'a', 'b', ' ', 'c', 'd' }, _plain);
	// The space at index 2 belongs to no word, so it has neither flag, and its neighbours end and
	// start one.
	const struct { bool start, end; } flags[] = { { true, false }, { false, true }, { false, false }, { true, false }, { false, true } };
	for (int k = 0; k < 5; ++k)
	{
		EXPECT_EQ(flags[k].start, ts->get_glyphs()[k]._word_start) << k;
		EXPECT_EQ(flags[k].end, ts->get_glyphs()[k]._word_end) << k;
	}
	EXPECT_TRUE(ts->get_glyphs()[2]._separator);

	auto rtl = make({ 0x05D0, 0x05D1, 0x05D2 }, _plain);
	// Slots count from the left, so the first of three right-to-left characters takes slot 2 and
	// the last takes slot 0.
	EXPECT_EQ(2u, rtl->get_slot(0));
	EXPECT_EQ(0u, rtl->get_slot(2));
	rtl->layout_line(Scripture::Range(0, 3), 1000, false, nullptr);
	auto const& g0 = rtl->get_glyphs()[rtl->get_glyph_index(0)];
	EXPECT_TRUE(g0._rtl);
	EXPECT_TRUE(g0._word_start);
	// Left half of logical character 0 lies after it in reading order.
	EXPECT_EQ(1u, rtl->location_to_position(Point(g0._x + g0._advance * 0.25f, 0)));
	// The right half is where reading starts, so the position falls before character 0.
	EXPECT_EQ(0u, rtl->location_to_position(Point(g0._x + g0._advance * 0.75f, 0)));
}

TEST_F(TypesetterTest, KerningAndMetricsPlaceTheGlyphs)
{
	auto const& g = plx_test::get_test_gids();
	auto ts = make({ 'A', 'V', 'o' });
	auto const& line = ts->layout_line(Scripture::Range(0, 3), 1000, false, nullptr);
	auto const& glyphs = ts->get_glyphs();
	// The pair A V pulls V left by 2 pixels. There is no pair for V and o, so the glyph after it
	// and the line width carry the same -2 and no more.
	EXPECT_FLOAT_EQ(advance(g.A) - 2, glyphs[1]._x);
	EXPECT_FLOAT_EQ(advance(g.A) + advance(g.V) - 2, glyphs[2]._x);
	EXPECT_FLOAT_EQ(advance(g.A) + advance(g.V) + advance(g.o) - 2, line._width);
	EXPECT_FLOAT_EQ(_font->get_ascent(), line._ascent);

	// Measuring agrees with the layout.
	float w = 0, t = 0, a = 0, d = 0;
	ts->measure(w, t, a, d, Scripture::Range(0, 3));
	EXPECT_FLOAT_EQ(line._width, w);
}

TEST_F(TypesetterTest, LineBreakSuggestions)
{
	// The outputs start at 9 so that the checks below prove they are written even for an empty
	// text.
	unsigned long pos = 9;
	float h = 9;
	auto empty = make({});
	EXPECT_EQ(0.f, empty->suggest_line_break(pos, h, 0, 100));
	EXPECT_EQ(0u, pos);
	EXPECT_EQ(0.f, h);
	EXPECT_EQ(0u, empty->location_to_position(Point(5, 5)));

	auto ts = make({ 'a', 'b', ' ', ' ', ' ', 'c', 'd' }, _plain);
	float wab = 0, t = 0, a = 0, d = 0;
	ts->measure(wab, t, a, d, Scripture::Range(0, 2));
	// Spaces after the last fitting word do not force a break.
	EXPECT_FLOAT_EQ(wab, ts->suggest_line_break(pos, h, 0, wab + 1));
	// Two letters and three spaces: the break comes after the spaces, at 5, while the returned
	// width counts the letters alone.
	EXPECT_EQ(5u, pos);
	EXPECT_FLOAT_EQ(_plain->get_ascent() + _plain->get_descent(), h);
	// A word wider than the line stands whole on its own line.
	EXPECT_FLOAT_EQ(wab, ts->suggest_line_break(pos, h, 0, 1));
	// The width of 1 cannot hold even "ab", but the break still moves forward. A caller that loops
	// over lines therefore makes progress.
	EXPECT_EQ(5u, pos);
	ts->suggest_line_break(pos, h, 0, 10000);
	EXPECT_EQ(7u, pos);
	// Never past a mandatory break.
	auto lf = make({ 'a', '\n', 'b' }, _plain);
	lf->suggest_line_break(pos, h, 0, 10000);
	// The line feed at index 1 belongs to the line it ends, so the next line starts at 2.
	EXPECT_EQ(2u, pos);
}

TEST_F(TypesetterTest, FinalLineFeedAddsAnEmptyLineForTheCaret)
{
	auto ts = make({ 'a', 'b', '\n' }, _plain);
	ts->layout_line(Scripture::Range(0, 3), 1000, false, nullptr);
	// A single call lays out both lines, because the range ends with the line feed that closes the
	// text.
	ASSERT_EQ(2, ts->end_line() - ts->begin_line());
	auto const& last = *(ts->begin_line() + 1);
	EXPECT_TRUE(last._empty_last_line_flag);
	EXPECT_EQ(3u, last._begin);
	EXPECT_EQ(3u, last._end);
	plx_test::RecordingContext ctx;
	ts->draw_caret(ctx, 3, Point(10, 20), Color(1.f, 1.f, 0.f, 0.f));
	auto const& first = *ts->begin_line();
	ASSERT_EQ(1u, fills(ctx).size());
	// The caret stands at the given x, one full line below the given y, and takes its height from
	// the empty line's own metrics.
	EXPECT_EQ(Rect(10, 20 + first.get_height(), 1, last._ascent + last._descent), fills(ctx)[0].dst);

	// Hit tests: above the first line, left of it, right of it.
	EXPECT_EQ(0u, ts->location_to_position(Point(5, -100)));
	EXPECT_EQ(0u, ts->location_to_position(Point(-5, 5)));
	// Right of the first line the position is 2, before the line feed, since 3 already belongs to
	// the line below.
	EXPECT_EQ(2u, ts->location_to_position(Point(1000, 5)));
	// A point below all lines goes to the last one, whose only position is 3.
	EXPECT_EQ(3u, ts->location_to_position(Point(1000, 1000)));
}

TEST_F(TypesetterTest, CaretOfAnEmptyTextUsesTheMainStateFont)
{
	auto ts = make({});
	plx_test::RecordingContext ctx;
	ts->draw_caret(ctx, 0, Point(3, 4), Color(1.f, 1.f, 0.f, 0.f));
	ASSERT_EQ(1u, fills(ctx).size());
	// No line has been laid out, so the height can only come from the font that was pushed before
	// the text.
	EXPECT_EQ(Rect(3, 4, 1, _font->get_ascent() + _font->get_descent()), fills(ctx)[0].dst);
}

TEST_F(TypesetterTest, AreaLaysOutWhatFitsAndReplacesItsLines)
{
	AreaString area;
	area.begin_edit();
	area.use_scripture().push_state_font(*_plain);
	area.use_scripture().insert(0, std::string("one two three four"));
	area.end_edit();
	const float line_h = _plain->get_ascent() + _plain->get_descent();

	area.set_bounds(Size(1000, 0));
	plx_test::RecordingContext ctx;
	// True means that text was left out: with a height of 0 not even the first line fits, and no
	// line is kept.
	EXPECT_TRUE(area.draw_text(ctx));
	EXPECT_EQ(area.use_typesetter().begin_line(), area.use_typesetter().end_line());

	// Room for two of the four lines of single words.
	float w = 0, t = 0, a = 0, d = 0;
	// The range 8 to 13 is "three", the longest word, so a width just above it holds each word but
	// no two together.
	const_cast<Typesetter&>(area.use_typesetter()).measure(w, t, a, d, Scripture::Range(8, 13));
	area.set_bounds(Size(w + 1, 2.5f * line_h));
	area.update();
	// Only whole lines count, so a height of 2.5 lines keeps two.
	EXPECT_EQ(2, area.use_typesetter().end_line() - area.use_typesetter().begin_line());
	area.set_bounds(Size(w + 1, 10 * line_h));
	area.update();
	// The new layout replaces the two lines from before; appending would give six.
	EXPECT_EQ(4, area.use_typesetter().end_line() - area.use_typesetter().begin_line());
	EXPECT_GT(area.get_image_bounds()._size._height, 3 * line_h);

	// Selection spans lines; the caret goes only without one.
	ctx.calls.clear();
	// The ends may come in reverse order: 6 and 2 select characters 2 to 5, which are "e" and a
	// space on the first line and "tw" on the second.
	area.draw_selection(ctx, 6, 2, Color(1.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(4u, fills(ctx).size());
	ctx.calls.clear();
	area.draw_caret(ctx, 2, 6, Color(1.f, 0.f, 0.f, 1.f));
	EXPECT_TRUE(fills(ctx).empty());
	area.draw_caret(ctx, 4, 4, Color(1.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(1u, fills(ctx).size());

	AreaString empty;
	empty.set_bounds(Size(0, 0));
	// With no text nothing can be left out, so even empty bounds give false.
	EXPECT_FALSE(empty.draw_text(ctx));
}

TEST_F(TypesetterTest, LabelBoundsCoverItsFirstLine)
{
	LabelString empty("DejaVuSans", 20.48f, "", Color(1.f, 0.f, 0.f, 0.f));
	EXPECT_EQ(Rect(), empty.get_typographic_bounds());

	LabelString one("DejaVuSans", 20.48f, "ab", Color(1.f, 0.f, 0.f, 0.f));
	LabelString two("DejaVuSans", 20.48f, "ab\ncd", Color(1.f, 0.f, 0.f, 0.f));
	Rect const& b = two.get_typographic_bounds();
	EXPECT_EQ(0.f, b._origin._x);
	// The label's origin lies on the baseline, so its top is one ascent above zero.
	EXPECT_FLOAT_EQ(-_plain->get_ascent(), b._origin._y);
	EXPECT_FLOAT_EQ(_plain->get_ascent() + _plain->get_descent(), b._size._height);
	// The line holds the line feed (its glyph advances) but nothing after it.
	LabelString four("DejaVuSans", 20.48f, "abcd", Color(1.f, 0.f, 0.f, 0.f));
	EXPECT_LE(one.get_typographic_bounds()._size._width, b._size._width);
	EXPECT_LT(b._size._width, four.get_typographic_bounds()._size._width);
	// The same name and size give the same Font object, so fonts can be compared by pointer.
	EXPECT_EQ(FontManager::use_instance().get_font("DejaVuSans", 20.48f), _plain);

	std::basic_string<long> cps;
	one.to_ustr(cps, "x\xC3\xA9\xFFy");
	// The bytes C3 A9 decode to 3 * 64 + 41 = 233, which is 0xE9. FF can never occur in UTF-8, and
	// the conversion ends there, so the y after it is lost.
	EXPECT_EQ((std::basic_string<long> { 'x', 0xE9 }), cps);
}
