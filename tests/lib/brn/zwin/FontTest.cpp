/*
 * Checks the font layer from raw table bytes up to whole font files. The table readers are fed
 * byte blocks built by plx_test, while the manager tests go through the shared FontManager,
 * FTLibrary and FontResources instances, so tests that add a folder use font names of their own.
 * Threads matter throughout: a font belongs to the thread that asked for it, and a thread has to
 * register first. The last two tests damage tables and files with fixed random seeds and mostly
 * assert nothing, as building the readers is the exercise.
 */
#include "TestFonts.h"

#include "support/LogCapture.h"
#include "support/TempEnv.h"

#include "brn/zgeo/Constants.h"
#include "brn/zwin/Glyph.h"
#include "brn/zwin/GlyphRange.h"
#include "brn/zwin/TypescriptMeasure.h"
#include "brn/zwin/freetype/FTLibrary.h"
#include "brn/zwin/freetype/Font.h"
#include "brn/zwin/freetype/FontManager.h"
#include "brn/zwin/freetype/FontResources.h"
#include "brn/zwin/freetype/FontTable.h"
#include "brn/zwin/freetype/FontTableGlyphSubstitution.h"
#include "brn/zwin/freetype/FontTableKern.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <thread>

using brn::zwin::Font;
using brn::zwin::FontManager;
using brn::zwin::FontResources;
using brn::zwin::FontTable;
using brn::zwin::FontTableGlyphSubstitution;
using brn::zwin::FontTableKern;
using brn::zwin::FTLibrary;
using brn::zwin::Glyph;
using brn::zwin::TypescriptMeasure;
using plx_test::Bytes;

namespace
{

class FontTest
:	public ::testing::Test
{
protected:
	// Runs before each TEST_F body, so the bodies can ask for DejaVuSans by name at once. The
	// FontTableTest cases use plain TEST because they need only bytes.
	void SetUp() override { plx_test::ensure_test_fonts(); }
};

}  // namespace

TEST(FontTableTest, ReadsBigEndianAndSavesNested)
{
	FontTable t;
	t.set_data(Bytes { 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC });
	EXPECT_EQ(0x1234u, t.read_uint16());
	// Saves position 2, just behind the first 16-bit read. The 32-bit read then moves to 6,
	// exactly the end of the data, which must not count as a broken table.
	t.save();
	EXPECT_EQ(0x56789ABCu, t.read_uint32());
	t.seek(0);
	// A second save nests inside the first, this time at position 0. The restores must therefore
	// give back 0 first and 2 second.
	t.save();
	t.seek_relative(4);
	EXPECT_EQ(0x9ABCu, t.read_uint16());
	t.restore();
	EXPECT_EQ(0, t.tell());
	t.restore();
	EXPECT_EQ(2, t.tell());
	EXPECT_FALSE(t.is_broken());
}

TEST(FontTableTest, ReadsPastTheEndAnswerZeroAndBreakTheTable)
{
	// With 6 bytes, a 16-bit read fits at positions up to 4 and a 32-bit read up to 2. Position 5
	// leaves one byte, 6 none, and 3 leaves three for a read of four. 1L << 40 has 32 zero low
	// bits, so a position narrowed to 32 bits would become 0 and the read would wrongly succeed.
	const struct { long pos; bool u32; } cases[] = {
		{ 5, false }, { 6, false }, { 3, true }, { -1, false }, { 1L << 40, true },
	};
	for (auto const& c : cases)
	{
		// A new table for each case keeps a flag raised by an earlier case from satisfying this
		// one.
		FontTable t;
		t.set_data(Bytes { 1, 2, 3, 4, 5, 6 });
		t.seek(c.pos);
		EXPECT_EQ(0u, c.u32 ? t.read_uint32() : t.read_uint16()) << c.pos;
		EXPECT_TRUE(t.is_broken()) << c.pos;
	}
}

TEST_F(FontTest, SameNameAndSizeShareOneFontPerThread)
{
	FontManager& mgr = FontManager::use_instance();
	Font* f12 = mgr.get_font("DejaVuSans", 12);
	ASSERT_NE(nullptr, f12);
	EXPECT_EQ(f12, mgr.get_font("DejaVuSans", 12));
	// The size takes part in the lookup with its fraction, so half a point more is another font.
	EXPECT_NE(f12, mgr.get_font("DejaVuSans", 12.5f));
	EXPECT_EQ(f12, mgr.get_font_for_thread(*f12));
	EXPECT_GT(f12->get_ascent(), 0);
	EXPECT_GT(f12->get_descent(), 0);
	EXPECT_NE(0u, f12->get_gid('A'));
	// This code point lies in a private use plane that the font does not cover, and gid 0 is the
	// missing glyph.
	EXPECT_EQ(0u, f12->get_gid(0x10FFFD));

	Font* other = nullptr;
	Font* converted = nullptr;
	std::thread video([&] {
		// Both instances must know the thread before it asks for a font; a thread that skips this
		// gets null from each.
		FontManager::use_instance().register_video_thread();
		FTLibrary::use_instance().register_video_thread();
		other = FontManager::use_instance().get_font("DejaVuSans", 12);
		// Turns a font of one thread into the calling thread's font of the same name and size, so
		// it must find the one that get_font just returned.
		converted = FontManager::use_instance().get_font_for_thread(*f12);
	});
	// The join orders the thread's writes before the reads below. The video font is still used
	// here, so it has to outlive its thread.
	video.join();
	ASSERT_NE(nullptr, other);
	EXPECT_NE(f12, other);
	EXPECT_EQ(other, converted);
	EXPECT_EQ(f12->get_name(), other->get_name());
	EXPECT_NE(f12->get_thread_id(), other->get_thread_id());
}

TEST_F(FontTest, SizeIsSetInTwentySixSixTruncated)
{
	Font* font = FontManager::use_instance().get_font("DejaVuSans", 12.99f);
	ASSERT_NE(nullptr, font);
	// 12.99 x 64 = 831.36: the face is scaled for 831/64 points.
	FT_Library lib = FTLibrary::use_instance().get();
	// A second face on the same file, scaled by hand, serves as the reference. At 72 dpi a point
	// is a pixel, so no resolution factor enters the comparison.
	FT_Face face = nullptr;
	ASSERT_EQ(0, FT_New_Face(lib, plx_test::DEJAVU_PATH, 0, &face));
	FT_Set_Char_Size(face, 0, 831, 72, 72);
	EXPECT_EQ(face->size->metrics.y_scale, font->get_face()->size->metrics.y_scale);
	// 832 = 13 x 64 is the next step up. The scales must differ here, which shows that y_scale can
	// tell sizes 1/64 point apart.
	FT_Set_Char_Size(face, 0, 832, 72, 72);
	EXPECT_NE(face->size->metrics.y_scale, font->get_face()->size->metrics.y_scale);
	FT_Done_Face(face);
}

TEST_F(FontTest, UnknownNamesFallBackAndUnregisteredThreadsGetNothing)
{
	FontManager& mgr = FontManager::use_instance();
	Font* fallback = mgr.get_font(brn::zgeo::Constants::_default_font_0, 12);
	ASSERT_NE(nullptr, fallback);
	// Asks the loaded face for its PostScript name instead of the Font for its own, so the answer
	// shows which font data is really in use.
	EXPECT_STREQ("DejaVuSans", FT_Get_Postscript_Name(fallback->get_face()));
	Font* unknown = mgr.get_font("NoSuchFace", 12);
	ASSERT_NE(nullptr, unknown);
	EXPECT_STREQ("DejaVuSans", FT_Get_Postscript_Name(unknown->get_face()));
	// The resource list itself does not fall back: it answers null for the same name that gave a
	// font through the manager.
	EXPECT_EQ(nullptr, FontResources::use_instance().get("NoSuchFace"));
	EXPECT_EQ(nullptr, FontResources::use_instance().get("notes"));

	// Has to exist before the thread starts, so that its message is caught.
	plx_test::LogCapture log;
	// A non-null dummy that is never dereferenced. The null found later must then have been
	// written by the thread; lib_none starts as false for the same reason.
	Font* stray = reinterpret_cast<Font*>(1);
	bool lib_none = false;
	std::thread t([&] {
		stray = FontManager::use_instance().get_font("DejaVuSans", 12);
		lib_none = (FTLibrary::use_instance().get() == nullptr);
	});
	t.join();
	EXPECT_EQ(nullptr, stray);
	EXPECT_TRUE(lib_none);
	// Stops the test before back() is called on an empty list.
	ASSERT_FALSE(log.lines().empty());
	EXPECT_NE(std::string::npos, log.lines().back().msg.find("unregistered thread"));
}

TEST_F(FontTest, LaterFileWithTheSameNameWins)
{
	plx_test::TempDir dir;
	const Bytes src = plx_test::read_file(plx_test::DEJAVU_PATH);
	const Bytes gsub = plx_test::make_gsub(plx_test::get_test_gids());
	// Both files carry the name PlxTwin, so they compete for one entry. b.ttf is written later and
	// also sorts later, and its path is the one expected.
	plx_test::write_file(dir.file("a.ttf"), plx_test::rebuild_sfnt(src, "PlxTwin", Bytes(), Bytes()));
	plx_test::write_file(dir.file("b.ttf"), plx_test::rebuild_sfnt(src, "PlxTwin", gsub, Bytes()));
	FontResources::use_instance().add_folder(dir.path());
	auto const* res = FontResources::use_instance().get("PlxTwin");
	ASSERT_NE(nullptr, res);
	EXPECT_EQ(dir.file("b.ttf"), res->_path);
	EXPECT_FALSE(res->_in_memory_flag);
}

TEST_F(FontTest, PathsBeyondTheLimitAreSkippedNotCut)
{
	plx_test::TempDir dir;
	const Bytes src = plx_test::read_file(plx_test::DEJAVU_PATH);
	std::string deep = dir.path();
	// Each turn adds 201 characters, a slash and 200 letters, so a single directory name stays
	// within the usual 255-byte limit while the whole path grows to MAX_PATH_LEN or more.
	// create_directory makes one level at a time, hence the call inside the loop.
	while (deep.size() < FontResources::MAX_PATH_LEN)
	{
		deep += "/" + std::string(200, 'd');
		std::filesystem::create_directory(deep);
	}
	plx_test::write_file(deep + "/long.ttf", plx_test::rebuild_sfnt(src, "PlxLongPath", Bytes(), Bytes()));
	// A font with a short path in the same folder shows that skipping the long one does not spoil
	// the rest of the scan.
	plx_test::write_file(dir.file("short.ttf"), plx_test::rebuild_sfnt(src, "PlxShortPath", Bytes(), Bytes()));
	FontResources::use_instance().add_folder(dir.path());
	EXPECT_EQ(nullptr, FontResources::use_instance().get("PlxLongPath"));
	EXPECT_NE(nullptr, FontResources::use_instance().get("PlxShortPath"));
}

TEST_F(FontTest, GsubReaderTagsLookupsByFeature)
{
	FontTableGlyphSubstitution gsub(plx_test::make_gsub(plx_test::get_test_gids()));
	auto const& lookups = gsub.get_lookups();
	ASSERT_EQ(6u, lookups.size());
	// The expected tags stand in lookup order, and three lookups share liga, so the tag has to be
	// found for each lookup and not once per feature.
	const uint32_t tags[] = {
		Glyph::make_tag("liga"), Glyph::make_tag("liga"), Glyph::make_tag("init"),
		Glyph::make_tag("fina"), Glyph::make_tag("smcp"), Glyph::make_tag("liga")
	};
	for (size_t k = 0; k < 6; ++k)
	{
		EXPECT_EQ(tags[k], lookups[k]->_tag) << k;
		ASSERT_EQ(1u, lookups[k]->_subtables.size());
		EXPECT_TRUE(lookups[k]->_subtables[0]) << k;
	}
	// Starts at 9 so that the 0 expected below can only come from process, which hands back the
	// position in the coverage through this argument.
	unsigned short index = 9;
	auto const* cov = lookups[2]->_subtables[0]->_coverage_ptr;
	ASSERT_NE(nullptr, cov);
	EXPECT_TRUE(cov->process(index, plx_test::get_test_gids().a));
	EXPECT_EQ(0, index);
	EXPECT_FALSE(cov->process(index, plx_test::get_test_gids().a + 1));
}

TEST_F(FontTest, KernVersionsSkipSubtablesByLength)
{
	auto const& g = plx_test::get_test_gids();
	const float size = 20.48f;  // 2048 units per EM: a unit is 1/100 pixel
	for (Bytes const& data : { plx_test::make_kern_v0(g), plx_test::make_kern_v1(g) })
	{
		// Both table versions hold the same pairs, so one set of expectations serves both. A pair
		// let in from a subtable that should be skipped would raise the map size above 2.
		FontTableKern kern(data, 2048, size);
		auto const& map = kern.get_map();
		ASSERT_EQ(2u, map.size());
		// The key holds the left gid in the upper 16 bits and the right gid in the lower. At 20.48
		// / 2048 = 0.01 pixel per unit, -2 pixels stand for -200 units.
		EXPECT_FLOAT_EQ(-2.f, map.at((g.A << 16) | g.V));
		EXPECT_FLOAT_EQ(-1.f, map.at((g.T << 16) | g.o));
	}
}

TEST_F(FontTest, KerningMovesEveryFollowingGlyph)
{
	auto const& g = plx_test::get_test_gids();
	FontTableKern kern(plx_test::make_kern_v0(g), 2048, 20.48f);
	std::vector<Glyph> glyphs(4);
	const unsigned gids[] = { g.A, g.V, g.o, g.A };
	for (int k = 0; k < 4; ++k)
	{
		glyphs[k]._gid = gids[k];
		glyphs[k]._x = float(10 * k);
		glyphs[k]._advance = 10;
	}
	TypescriptMeasure m;
	m._width = 40;
	m._max_x = 40;
	// Of the pairs A V, V o and o A only the first is in the table, at -2. V moves from 10 to 8,
	// and the shift carries on to o (20 to 18) and the last A (30 to 28), with both measures going
	// from 40 to 38.
	kern.process_position(m, glyphs, 0, 4);
	EXPECT_FLOAT_EQ(0, glyphs[0]._x);
	EXPECT_FLOAT_EQ(8, glyphs[1]._x);
	EXPECT_FLOAT_EQ(8, glyphs[1]._advance);
	EXPECT_FLOAT_EQ(18, glyphs[2]._x);
	EXPECT_FLOAT_EQ(28, glyphs[3]._x);
	EXPECT_FLOAT_EQ(38, m._width);
	EXPECT_FLOAT_EQ(38, m._max_x);

	TypescriptMeasure m2;
	// measure adds only the kerning, so a fresh measure ends at -2 and not at the full width of
	// the run.
	kern.measure(m2, glyphs, 0, 4);
	EXPECT_FLOAT_EQ(-2, m2._width);
	// Glyph 0 never kerns.
	glyphs[0]._gid = 0;
	TypescriptMeasure m3;
	kern.measure(m3, glyphs, 0, 4);
	EXPECT_FLOAT_EQ(0, m3._width);
}

// Font data is outside input: cut and scrambled tables must never be read
// outside their bytes (the sanitizer build checks), and whatever survives
// must still name glyphs only through bounded reads.
TEST_F(FontTest, MutatedTablesStayInsideTheirBytes)
{
	auto const& g = plx_test::get_test_gids();
	const Bytes seeds[] = { plx_test::make_gsub(g), plx_test::make_kern_v0(g), plx_test::make_kern_v1(g) };
	// The sequence of mt19937 for a given seed is fixed by the C++ standard, so a failing round
	// comes back on each run.
	std::mt19937 rng(39);
	for (size_t s = 0; s < 3; ++s)
	{
		Bytes const& seed = seeds[s];
		// Tries each proper prefix, from the empty table to one byte short of the whole.
		for (size_t cut = 0; cut < seed.size(); ++cut)
		{
			Bytes part(seed.begin(), seed.begin() + long(cut));
			if (s == 0) { FontTableGlyphSubstitution t(part); }
			else { FontTableKern t(part, 2048, 12); }
		}
		for (int round = 0; round < 400; ++round)
		{
			Bytes m = seed;
			// One to eight writes. A position may be drawn twice or get its old value again, so a
			// round can change fewer bytes than this.
			const int flips = 1 + int(rng() % 8);
			for (int k = 0; k < flips; ++k)
			{
				m[rng() % m.size()] = uint8_t(rng());
			}
			if (s == 0) { FontTableGlyphSubstitution t(m); }
			else { FontTableKern t(m, 2048, 12); }
		}
	}
}

TEST_F(FontTest, TruncatedAndCorruptFontFilesLoadSafely)
{
	auto const& g = plx_test::get_test_gids();
	const Bytes src = plx_test::read_file(plx_test::DEJAVU_PATH);
	std::mt19937 rng(3939);
	plx_test::TempDir dir;
	FT_Library lib = FTLibrary::use_instance().get();
	for (int round = 0; round < 40; ++round)
	{
		Bytes gsub = plx_test::make_gsub(g);
		Bytes kern = plx_test::make_kern_v0(g);
		for (int k = 0; k < 6; ++k)
		{
			gsub[rng() % gsub.size()] = uint8_t(rng());
			kern[rng() % kern.size()] = uint8_t(rng());
		}
		// The + 1 makes lengths from 0 up to the full size possible, so both an empty and an uncut
		// table can occur. The kern table keeps its length.
		gsub.resize(rng() % (gsub.size() + 1));
		const std::string path = dir.file("m.ttf");
		plx_test::write_file(path, plx_test::rebuild_sfnt(src, "PlxMutant", gsub, kern));
		FT_Face face = nullptr;
		// Only GSUB and kern are damaged, so FreeType must still open the file; otherwise the
		// readers below would not be exercised.
		ASSERT_EQ(0, FT_New_Face(lib, path.c_str(), 0, &face));
		{
			// The inner block destroys both readers before FT_Done_Face frees the face they were
			// built from.
			FontTableGlyphSubstitution t(face);
			FontTableKern k(face, face->units_per_EM, 12);
		}
		// The next round writes to the same path, so the face on it is closed first.
		FT_Done_Face(face);
	}
}
