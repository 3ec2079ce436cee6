/*
 * Checks the text container that keeps a font and colour for each character and answers questions
 * on line breaks, directions, clusters and runs. Insertions and erasures sit between begin_edit
 * and end_edit, and the queries come after the edit is closed. Inserted characters take their look
 * from the insertion state, the fonts and colour set beforehand. Fonts are fetched by name from
 * FontManager, so the fixture installs the test fonts before each test body runs.
 */
#include "TestFonts.h"

#include "brn/zgeo/Constants.h"
#include "brn/zwin/Scripture.h"
#include "brn/zwin/freetype/Font.h"
#include "brn/zwin/freetype/FTLibrary.h"
#include "brn/zwin/freetype/FontManager.h"

#include <gtest/gtest.h>

#include <thread>

using brn::zwin::Color;
using brn::zwin::Font;
using brn::zwin::FontManager;
using brn::zwin::Scripture;

namespace
{

class ScriptureTest
:	public ::testing::Test
{
protected:
	void SetUp() override { plx_test::ensure_test_fonts(); }

	// Leaves the insertion state untouched, so the text gets the fallback font.
	static Scripture make(std::basic_string<long> const& text)
	{
		Scripture s;
		s.begin_edit();
		s.insert(0, text);
		s.end_edit();
		return s;
	}
};

}  // namespace

TEST_F(ScriptureTest, EmptyTextUsesTheFallbackFont)
{
	Scripture s = make({});
	EXPECT_EQ(0u, s.size());
	EXPECT_EQ(0u, s.get_next_cluster_boundary(0));
	EXPECT_EQ(0u, s.get_previous_cluster_boundary(0));
	Font const* f = s.get_main_state_font();
	ASSERT_NE(nullptr, f);
	EXPECT_EQ(brn::zgeo::Constants::_default_font_0, f->get_name());
	EXPECT_EQ(12.f, f->get_size());
	// Out of range reads answer defaults.
	EXPECT_EQ(0, s.get_char(3));
	EXPECT_EQ(0, s.get_direction(3));
	EXPECT_EQ(nullptr, s.get_font(3));
	EXPECT_EQ(Color(1.f, 0.f, 0.f, 0.f), s.get_color(3));
}

TEST_F(ScriptureTest, InsertedCharactersTakeTheFirstFontThatMapsThem)
{
	Font* f1 = FontManager::use_instance().get_font("DejaVuSans", 10);
	Font* f2 = FontManager::use_instance().get_font("PlxTestKern0", 10);
	ASSERT_NE(nullptr, f1);
	ASSERT_NE(nullptr, f2);
	Scripture s;
	s.begin_edit();
	s.push_state_font(*f1);
	s.push_state_font(*f2);
	// Both fonts come from the same source and map 'A', so the order in which they were pushed
	// decides.
	s.insert(0, std::basic_string<long> { 'A', 0x4E00 });
	s.end_edit();
	EXPECT_EQ(f1, s.get_font(0));
	// Mapped by no state font: the first one.
	EXPECT_EQ(f1, s.get_font(1));

	Font* only_b = FontManager::use_instance().get_font("PlxTestOnlyB", 10);
	ASSERT_NE(nullptr, only_b);
	// Confirms the test font itself first: if it mapped 'A', the choices below would prove
	// nothing.
	EXPECT_EQ(0u, only_b->get_gid('A'));
	EXPECT_NE(0u, only_b->get_gid('B'));
	Scripture pick;
	pick.begin_edit();
	pick.push_state_font(*only_b);
	pick.push_state_font(*f1);
	// 'A' has to pass over the first font, while 'B' stays with it although the second font maps
	// it too.
	pick.insert(0, std::basic_string<long> { 'A', 'B' });
	// Only later insertions see the new state. With only_b left, 'A' finds no font that maps it
	// and takes the first one, while the characters already inserted keep theirs.
	pick.clear_state_font();
	pick.push_state_font(*only_b);
	pick.insert(2, std::basic_string<long> { 'A' });
	pick.end_edit();
	EXPECT_EQ(f1, pick.get_font(0));
	EXPECT_EQ(only_b, pick.get_font(1));
	EXPECT_EQ(only_b, pick.get_font(2));

	Scripture bare = make({ 'A' });
	// Compares pointers, so the manager must return the same object when asked twice for one name
	// and size.
	EXPECT_EQ(FontManager::use_instance().get_font(brn::zgeo::Constants::_default_font_0, 12), bare.get_font(0));
}

TEST_F(ScriptureTest, LineBreaks)
{
	const auto A = Scripture::LineBreak_ALLOWED;
	const auto P = Scripture::LineBreak_PROHIBITED;
	const auto M = Scripture::LineBreak_MANDATORY;
	// Entry i is the break after character i, and the end of the text counts as mandatory. A space
	// allows the break after itself, and a carriage return followed by a line feed breaks only
	// after the pair.
	const struct { std::basic_string<long> text; std::vector<Scripture::LineBreak> breaks; } cases[] = {
		{ { 'a', 'b', ' ', 'c', 'd' }, { P, P, A, P, M } },
		{ { 'a', '\n', 'b' }, { P, M, M } },
		{ { 0x4E00, 0x4E8C }, { A, M } },
		{ { 'a', '\r', 'b' }, { P, M, M } },
		{ { 'a', '\r', '\n', 'b' }, { P, P, M, M } },
		{ { 'a', 0x2028, 'b' }, { P, M, M } },
	};
	for (auto const& c : cases)
	{
		Scripture s = make(c.text);
		for (size_t i = 0; i < c.breaks.size(); ++i)
		{
			EXPECT_EQ(c.breaks[i], s.get_line_break(i)) << c.text.size() << " at " << i;
		}
	}
	Scripture s = make({ 'a', 'b', ' ', 'c', 'd' });
	// Positions returned are one past the break: the space is at 2, so the next line may start at
	// 3.
	EXPECT_EQ(3u, s.get_next_possible_line_break(0));
	EXPECT_EQ(5u, s.get_next_explicit_break(0));
	Scripture lf = make({ 'a', '\n', 'b' });
	EXPECT_EQ(2u, lf.get_next_run(0));
	EXPECT_EQ(3u, lf.get_next_run(2));
}

TEST_F(ScriptureTest, Directions)
{
	// 1 is right to left and 0 left to right. A space between Hebrew letters follows them, but a
	// space that ends the text takes the paragraph's direction.
	const struct { std::basic_string<long> text; std::vector<int> dirs; } cases[] = {
		{ { 'a', '1', 0x05D0, 0x0627, 0x0661 }, { 0, 0, 1, 1, 1 } },
		// A space between two Hebrew letters.
		{ { 0x05D0, ' ', 0x05D1 }, { 1, 1, 1 } },
		// Starts Latin, ends with a Hebrew word and a space.
		{ { 'a', ' ', 0x05D0, 0x05D1, ' ' }, { 0, 0, 1, 1, 0 } },
		// A paragraph separator starts a new paragraph direction.
		{ { 0x05D0, 0x2029, '!', 'b' }, { 1, 1, 0, 0 } },
		// Neighbours not resolved yet count as the paragraph direction.
		{ { 0x05D0, ' ', ' ', 0x05D1 }, { 1, 1, 1, 1 } },
		{ { 'a', ',', 'b' }, { 0, 0, 0 } },
	};
	for (auto const& c : cases)
	{
		Scripture s = make(c.text);
		for (size_t i = 0; i < c.dirs.size(); ++i)
		{
			EXPECT_EQ(c.dirs[i], s.get_direction(i)) << c.text.size() << " at " << i;
		}
	}
}

TEST_F(ScriptureTest, ClustersRunsAndUtf8)
{
	// The accent U+0301 combines with the 'e' before it, so positions 0 and 1 form one cluster. A
	// position past the end answers with the size.
	Scripture s = make({ 'e', 0x0301, 'x' });
	EXPECT_EQ(0u, s.get_previous_cluster_boundary(2));
	EXPECT_EQ(2u, s.get_next_cluster_boundary(0));
	EXPECT_EQ(3u, s.get_next_cluster_boundary(2));
	EXPECT_EQ(3u, s.get_next_cluster_boundary(9));
	EXPECT_EQ("e\xCC\x81x", s.get_utf8_str());

	Scripture cut;
	cut.begin_edit();
	// The literal is split because \xFF would otherwise take the following "cd" as more hex
	// digits. Reading stops at the invalid byte and keeps "ab".
	cut.insert(0, std::string("ab\xFF" "cd"));
	cut.end_edit();
	EXPECT_EQ(2u, cut.size());
	EXPECT_EQ("ab", cut.get_utf8_str());

	// Runs end where the direction changes, which gives 0 to 2, 2 to 4 and 4 to 5.
	Scripture mixed = make({ 'a', 'b', 0x05D0, 0x05D1, 'c' });
	EXPECT_EQ(2u, mixed.get_next_run(0));
	EXPECT_EQ(4u, mixed.get_next_run(2));
	EXPECT_EQ(5u, mixed.get_next_run(4));
}

TEST_F(ScriptureTest, EqualityIgnoresTheInsertionState)
{
	Font* f1 = FontManager::use_instance().get_font("DejaVuSans", 10);
	Scripture a;
	a.begin_edit();
	a.insert(0, std::string("hi"));
	a.end_edit();
	Scripture b = a;
	EXPECT_EQ(a, b);
	b.push_state_font(*f1);
	EXPECT_EQ(a, b);
	Scripture c;
	// Set before the insertion, the colour is stored with the characters, so the same text no
	// longer compares equal.
	c.set_state_color(Color(1.f, 1.f, 0.f, 0.f));
	c.begin_edit();
	c.insert(0, std::string("hi"));
	c.end_edit();
	EXPECT_NE(a, c);
	c.begin_edit();
	// The count runs past the end and is cut to what is there, leaving one character.
	c.erase(1, 9);
	c.end_edit();
	EXPECT_EQ(1u, c.size());
}

TEST_F(ScriptureTest, ConvertFontsSwitchesToTheCallingThread)
{
	Font* gui_font = FontManager::use_instance().get_font("DejaVuSans", 11);
	Scripture s;
	s.begin_edit();
	s.push_state_font(*gui_font);
	s.insert(0, std::string("abc"));
	s.end_edit();
	Font const* converted = nullptr;
	std::thread video([&] {
		// The thread registers with both singletons before it converts anything, as the fonts it
		// gets depend on the calling thread.
		FontManager::use_instance().register_video_thread();
		brn::zwin::FTLibrary::use_instance().register_video_thread();
		Scripture copy = s;
		copy.convert_fonts();
		converted = copy.get_font(2);
		EXPECT_EQ(copy.get_font(0), copy.get_font(2));
	});
	// The join makes the write to converted visible here before it is read.
	video.join();
	ASSERT_NE(nullptr, converted);
	EXPECT_NE(gui_font, converted);
	EXPECT_EQ(gui_font->get_name(), converted->get_name());
}
