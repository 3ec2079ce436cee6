/*
 * Checks the pictures that ArtSet draws from the DejaVu fonts and a licence text: their names,
 * sizes, distinct looks and a few chosen pixels. The picture tests share one set, drawn when art()
 * is first called, and find() looks pictures up in it by name. One test also writes the set as PNG
 * files and reads them back through brn's PngLoader. The last two tests use Canvas and TextPen
 * alone, without a set.
 */
#include "ArtSet.h"
#include "Canvas.h"
#include "TextPen.h"

#include "support/TempEnv.h"

#include "brn/zwin/Bitmap.h"
#include "brn/zwin/PngLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using pinst_art::ArtSet;
using pinst_art::Canvas;
using pinst_art::Rgba;

namespace
{

constexpr char LICENCE [] = "Heading\n\nFirst paragraph of the licence, long enough to be broken into a few lines "
	"by the picture's width, so that the picture grows with it.\n\nSecond paragraph.\n";

// The local static is built once, at the first call, and lives until the program ends, so pointers
// into it stay valid across tests. If the constructor throws, the next call tries again.
ArtSet const& art()
{
	static const ArtSet set(PLX_DEJAVU_DIR, LICENCE);
	return set;
}

// Returns a pointer into the shared set, which keeps ownership, or null for an unknown name. The
// loop has to go by reference, or the address returned would be that of a dead copy.
Canvas const* find(std::string const& name)
{
	for (ArtSet::Picture const& pic : art().get_pictures())
	{
		if (pic._name == name)
		{
			return &pic._canvas;
		}
	}
	return nullptr;
}

bool same_pixels(Canvas const& a, Canvas const& b)
{
	// Size is compared as well as bytes: a 2 × 3 and a 3 × 2 canvas of one colour hold the same
	// bytes.
	return a.get_width() == b.get_width() && a.get_height() == b.get_height() && a.to_rgba8() == b.to_rgba8();
}

}  // namespace

// Each widget finds the pictures it loads, under the names it builds from its
// path: every state of a control has the size of the others and looks
// different from them.
TEST(PinstArtTest, every_state_of_a_control_is_there_with_one_size_and_its_own_look)
{
	// Path stem of each control, then the suffixes of its states. The check box has a hover
	// picture for both on and off, the buttons a single one.
	const std::map<std::string, std::vector<std::string>> control_arr = {
		{ "ui/button_next", { ".on.png", ".off.png", ".over.png" } },
		{ "ui/button_back", { ".on.png", ".off.png", ".over.png" } },
		{ "ui/button_agree", { ".on.png", ".off.png", ".over.png" } },
		{ "ui/button_install", { ".on.png", ".off.png", ".over.png" } },
		{ "ui/button_finish", { ".on.png", ".off.png", ".over.png" } },
		{ "ui/button_choose", { ".on.png", ".off.png", ".over.png" } },
		{ "ui/check", { ".on.png", ".on.over.png", ".off.png", ".off.over.png" } },
	};
	for (auto const& [stem, suffix_arr] : control_arr)
	{
		std::vector<Canvas const*> state_arr;
		for (std::string const& suffix : suffix_arr)
		{
			Canvas const* const canvas_ptr = find(stem + suffix);
			ASSERT_NE(nullptr, canvas_ptr) << stem + suffix;
			state_arr.push_back(canvas_ptr);
		}
		for (size_t i = 0; i < state_arr.size(); ++i)
		{
			EXPECT_EQ(state_arr [0]->get_width(), state_arr [i]->get_width()) << stem;
			EXPECT_EQ(state_arr [0]->get_height(), state_arr [i]->get_height()) << stem;
			// Starting at i + 1 compares each pair once: 3 pairs for a button, 6 for the check
			// box.
			for (size_t j = i + 1; j < state_arr.size(); ++j)
			{
				EXPECT_FALSE(same_pixels(*state_arr [i], *state_arr [j])) << stem << " " << suffix_arr [i] << " " << suffix_arr [j];
			}
		}
	}
	// Buttons with other labels look different in the same state.
	EXPECT_FALSE(same_pixels(*find("ui/button_next.off.png"), *find("ui/button_back.off.png")));
}

// The nine-slice pictures: the sizes the page scripts' centre rectangles
// cut, and corners that stay transparent where the rounding is.
TEST(PinstArtTest, nine_slice_pictures_fit_their_centre_rectangles)
{
	struct Case
	{
		char const* name;
		int width;
		int height;
	};
	const Case case_arr [] = {
		{ "ui/field.png", 24, 24 },
		{ "ui/progress.png", 24, 16 },
		{ "ui/thumb.png", 10, 30 },
		{ "ui/track.png", 440, 16 },
		{ "ui/banner.png", 640, 72 },
	};
	for (Case const& c : case_arr)
	{
		Canvas const* const canvas_ptr = find(c.name);
		ASSERT_NE(nullptr, canvas_ptr) << c.name;
		EXPECT_EQ(c.width, canvas_ptr->get_width()) << c.name;
		EXPECT_EQ(c.height, canvas_ptr->get_height()) << c.name;
	}
	EXPECT_EQ(0.f, find("ui/field.png")->at(0, 0).a) << "a rounded corner";
	// (12, 12) is in the middle of the 24 × 24 picture, well away from the rounding.
	EXPECT_EQ(1.f, find("ui/field.png")->at(12, 12).a);
}

TEST(PinstArtTest, the_licence_is_text_that_grows_the_picture)
{
	Canvas const* const licence_ptr = find("ui/licence.png");
	ASSERT_NE(nullptr, licence_ptr);
	EXPECT_EQ(ArtSet::LICENCE_WIDTH, licence_ptr->get_width());
	int nbr_ink = 0;
	for (int y = 0; y < licence_ptr->get_height(); ++y)
	{
		for (int x = 0; x < licence_ptr->get_width(); ++x)
		{
			// A pixel counts as ink when its red is under one half.
			nbr_ink += (licence_ptr->at(x, y).r < 0.5f) ? 1 : 0;
		}
	}
	EXPECT_GT(nbr_ink, 500) << "glyphs were drawn";

	// The picture's width is fixed, so two more paragraphs can only make it taller.
	const ArtSet longer(PLX_DEJAVU_DIR, std::string(LICENCE) + "\nThird paragraph.\n\nFourth one.\n");
	for (ArtSet::Picture const& pic : longer.get_pictures())
	{
		if (pic._name == "ui/licence.png")
		{
			EXPECT_GT(pic._canvas.get_height(), licence_ptr->get_height());
		}
	}
	// A font folder that does not exist must make the constructor itself throw, before there is a
	// set to use.
	EXPECT_THROW(ArtSet("/nonexistent/fonts", LICENCE), std::runtime_error);
}

TEST(PinstArtTest, the_ibeam_cursor_is_black_at_its_hot_spot_with_a_halo)
{
	Canvas const* const ibeam_ptr = find("brn.cursor.ibeam.png");
	ASSERT_NE(nullptr, ibeam_ptr);
	EXPECT_EQ(7, ibeam_ptr->get_width());
	EXPECT_EQ(17, ibeam_ptr->get_height());
	// The hot spot is the exact centre of the 7 × 17 picture: three columns on either side, eight
	// rows above and below.
	Rgba const hot = ibeam_ptr->at(3, 8);
	EXPECT_EQ(1.f, hot.a);
	EXPECT_LT(hot.r + hot.g + hot.b, 0.3f);
	EXPECT_GT(ibeam_ptr->at(2, 8).r, 0.9f) << "white beside the stroke";
}

TEST(PinstArtTest, written_pictures_read_back_as_drawn)
{
	plx_test::TempDir dir;
	std::string err;
	ASSERT_TRUE(art().write(dir.path(), err)) << err;
	for (ArtSet::Picture const& pic : art().get_pictures())
	{
		brn::zwin::Bitmap bitmap;
		ASSERT_TRUE(brn::zwin::PngLoader::read_png(bitmap, dir.file(pic._name))) << pic._name;
		ASSERT_EQ(unsigned(pic._canvas.get_width()), bitmap.get_width()) << pic._name;
		ASSERT_EQ(unsigned(pic._canvas.get_height()), bitmap.get_height()) << pic._name;
		// An opaque pixel reads back as it was drawn.
		const std::vector<uint8_t> rgba = pic._canvas.to_rgba8();
		// Looks for the first opaque pixel, compares it and stops. Checking both red and blue
		// would reveal swapped channels. A picture with no opaque pixel is checked for its size
		// only.
		for (size_t i = 0; i < size_t(bitmap.get_width()) * bitmap.get_height(); ++i)
		{
			if (rgba [i * 4 + 3] == 255)
			{
				ASSERT_EQ(rgba [i * 4], bitmap [i]._r) << pic._name << " pixel " << i;
				ASSERT_EQ(rgba [i * 4 + 2], bitmap [i]._b) << pic._name << " pixel " << i;
				break;
			}
		}
	}
	// Folders cannot be created under /proc, even by root, so the write has to fail and leave a
	// message in err.
	EXPECT_FALSE(art().write("/proc/no_such_folder", err));
	EXPECT_FALSE(err.empty());
}

TEST(PinstArtTest, painting_blends_over_what_is_there)
{
	Canvas c(2, 1);
	c.blend(0, 0, Rgba { 1, 0, 0, 1 }, 0.f);
	EXPECT_EQ(0.f, c.at(0, 0).a) << "no coverage, no paint";
	c.blend(0, 0, Rgba { 1, 0, 0, 1 }, 1.f);
	// Blue at half coverage over opaque red: red falls to 1 × 0.5 = 0.5, blue rises to 0.5, and
	// alpha stays at 0.5 + 1 × 0.5 = 1.
	c.blend(0, 0, Rgba { 0, 0, 1, 1 }, 0.5f);
	EXPECT_FLOAT_EQ(1.f, c.at(0, 0).a);
	EXPECT_FLOAT_EQ(0.5f, c.at(0, 0).r);
	EXPECT_FLOAT_EQ(0.5f, c.at(0, 0).b);
	// A position outside the 2 × 1 canvas must be accepted and ignored.
	c.blend(5, 5, Rgba { 1, 1, 1, 1 }, 1.f);
	// Over an empty pixel only the alpha takes the coverage: green reads back as 1, not as the 0.5
	// that premultiplied colour would give.
	c.blend(1, 0, Rgba { 0, 1, 0, 1 }, 0.5f);
	EXPECT_FLOAT_EQ(0.5f, c.at(1, 0).a);
	EXPECT_FLOAT_EQ(1.f, c.at(1, 0).g) << "straight colour under partial alpha";
}

TEST(PinstArtTest, wrapped_lines_fit_their_width)
{
	pinst_art::TextPen pen(std::string(PLX_DEJAVU_DIR) + "/DejaVuSans.ttf", 13);
	const std::vector<std::string> lines = pen.wrap("one two three four five six seven eight nine ten", 80);
	// Makes sure the text was really broken up, so that the width check below has several lines to
	// look at.
	ASSERT_GT(lines.size(), 2u);
	for (std::string const& line : lines)
	{
		EXPECT_LE(pen.measure(line), 80) << line;
	}
	// A word wider than the limit is neither split nor dropped: it gets a line to itself, the one
	// case where a line may exceed the width.
	const std::vector<std::string> wide = pen.wrap("a Supercalifragilisticexpialidocious b", 40);
	EXPECT_EQ((std::vector<std::string> { "a", "Supercalifragilisticexpialidocious", "b" }), wide);
	// Spaces alone give no line at all, rather than one empty line.
	EXPECT_TRUE(pen.wrap("   ", 40).empty());
}
