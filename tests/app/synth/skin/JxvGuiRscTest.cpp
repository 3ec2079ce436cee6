/*
 * Pins the editor's picture table, fonts, skin boxes and key looks to fixed names, counts and
 * positions, so that an edit which moves or drops a checked row shows up. Whole-table rules go
 * through the synth_skin_test helpers, while single rows are looked up with find_pic, whose result
 * then serves as an index into _pic_ref_arr. The tests only read static data of JxvGuiRsc, so none
 * depends on another having run.
 */
#include "synth/skin/JxvGuiRsc.h"

#include "app/synth/skin/PicTableChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(JxvGuiRscTest, HoldsTheEditorsPicturesPerKindAndItsTwoFonts)
{
	std::map<std::string, int> const expected {
		{"kn", 149}, {"pb", 106}, {"sw", 67}, {"pl", 60}, {"ff", 57}, {"vn", 22},
		{"vl", 18}, {"sp", 6}, {"fd", 5}, {"sb", 5}, {"tl", 4}, {"bkg", 3}, {"tb", 2},
		{"tv", 2}, {"os", 1} };
	// Every row adds one to exactly one count, so a match also fixes NBR_PIC at the sum of the
	// counts, 507.
	EXPECT_EQ(expected, synth_skin_test::count_prefixes(JxvGuiRsc::_pic_ref_arr, JxvGuiRsc::NBR_PIC));
	EXPECT_STREQ("font_05", JxvGuiRsc::_font_ref_arr [0]);
	EXPECT_STREQ("font_08", JxvGuiRsc::_font_ref_arr [1]);
}

TEST(JxvGuiRscTest, NamesAreUniqueAndFamiliesStandTogether)
{
	EXPECT_EQ("", synth_skin_test::find_scattered_name(JxvGuiRsc::_pic_ref_arr, JxvGuiRsc::NBR_PIC));
}

TEST(JxvGuiRscTest, RowsAndHotPointsOfTellingPictures)
{
	// A row of -1 leaves the position open: the picture must exist and have this hot point,
	// wherever it stands.
	struct Case { char const* name; int row; int hot_x; int hot_y; };
	Case const cases [] = {
		{"fd_37", 0, 8, 4},
		{"kn_54_0", -1, 19, 20},
		{"kn_55_01", -1, 20, 19},
		{"kn_56_00", -1, 10, 10},
		{"kn_56_29", -1, 10, 10},
		{"kn_59_12", -1, 16, 16},
		{"kn_59_25", -1, 17, 17},
		{"pb_226_1", -1, 1, 0},
		{"pl_07_3_3", -1, 0, -242},
		{"sb_02_dwn_0", -1, -1, -334},
		{"sw_48_9", -1, -190, -1},
		{"tv_01_fol", -1, -2, -1},
		{"bkg_62", 500, 0, 0},
		{"bkg_61", 501, 0, 0},
		{"bkg_60", 502, 0, 0} };
	for (Case const& c : cases)
	{
		int const row = JxvGuiRsc::find_pic(c.name);
		// Ends the test on a missing name, since a row of -1 must not reach the array lookups
		// below.
		ASSERT_GE(row, 0) << c.name;
		if (c.row >= 0)
		{
			EXPECT_EQ(c.row, row) << c.name;
		}
		EXPECT_EQ(c.hot_x, JxvGuiRsc::_pic_ref_arr [row].hot_x) << c.name;
		EXPECT_EQ(c.hot_y, JxvGuiRsc::_pic_ref_arr [row].hot_y) << c.name;
	}
	EXPECT_EQ(-1, JxvGuiRsc::find_pic("kn_56_30"));
	EXPECT_EQ(-1, JxvGuiRsc::find_pic(nullptr));
}

TEST(JxvGuiRscTest, StripsAreConsecutiveInFrameOrder)
{
	struct Case { char const* first; char const* last; int nbr; };
	Case const cases [] = {
		{"kn_56_00", "kn_56_29", 30}, {"kn_58_01", "kn_58_10", 10}, {"ff_67_0", "ff_67_5", 6},
		{"ff_71_0", "ff_71_4", 5}, {"pl_09_00", "pl_09_06", 7}, {"sw_48_0", "sw_48_9", 10},
		{"pl_11_00", "pl_11_25", 26} };
	for (Case const& c : cases)
	{
		// Both ends count as frames, so the 30 pictures of kn_56 lie 29 rows apart. Two missing
		// names would give 0, which fits no case here.
		EXPECT_EQ(c.nbr - 1, JxvGuiRsc::find_pic(c.last) - JxvGuiRsc::find_pic(c.first)) << c.first;
	}
}

TEST(JxvGuiRscTest, EverySkinBoxNamesAFamilyOfTheTable)
{
	for (JxvSkinBox const& box : JxvGuiRsc::_skin_box_arr)
	{
		std::string const family = box.family;
		EXPECT_TRUE(synth_skin_test::has_family(JxvGuiRsc::_pic_ref_arr, JxvGuiRsc::NBR_PIC, family)) << family;
		EXPECT_LT(box.left, box.right) << family;
		EXPECT_LT(box.top, box.bottom) << family;
	}
	ASSERT_NE(nullptr, JxvGuiRsc::find_skin_box("kn_56"));
	EXPECT_EQ(17, JxvGuiRsc::find_skin_box("kn_56")->bottom);
	EXPECT_EQ(nullptr, JxvGuiRsc::find_skin_box("kn_57"));
	// A family has to match in full: kn_5 is merely the start of kn_56.
	EXPECT_EQ(nullptr, JxvGuiRsc::find_skin_box("kn_5"));
}

TEST(JxvGuiRscTest, KeyLooksNameTwelvePictureFamiliesEach)
{
	for (int look = 0; look < JxvGuiRsc::NBR_KEY_LOOKS; ++look)
	{
		for (int k = 0; k < JxvGuiRsc::NBR_SEMITONES; ++k)
		{
			for (int frame = 0; frame < 2; ++frame)
			{
				std::string const name = "pb_" + std::to_string(JxvGuiRsc::_key_look_base_arr [look] + k)
					+ "_" + std::to_string(frame);
				EXPECT_GE(JxvGuiRsc::find_pic(name.c_str()), 0) << name;
			}
		}
	}
	// The black keys hide the upper part of D, G and A: their pictures begin
	// where their boxes do.
	JxvGuiRsc::KeyBox const& d_box = JxvGuiRsc::_key_box_arr [JxvGuiRsc::_octave_arr [2].shape];
	// The two values have opposite signs: a box whose top is at 30 needs a hot_y of -30.
	EXPECT_EQ(-d_box.top, JxvGuiRsc::_pic_ref_arr [JxvGuiRsc::find_pic("pb_204_0")].hot_y);
}

}  // namespace
