/*
 * Checks the compact skin's static tables (pictures, skin boxes and keys) against tabled values
 * and against each other. Picture names are turned into row numbers by one lookup, and the
 * distance between two rows then shows whether frames and families stand side by side. That order
 * matters as much as the names do: inserting or sorting rows can break a family while every name
 * is still found. The box and key tests tie the other two tables back to the picture names.
 */
#include "synth/edition2/skin/JxvGuiRscCompact.h"

#include "app/synth/skin/PicTableChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Rsc = JxvGuiRscCompact;

// Gives -1 for a name the table lacks, so check the result before using it as an index.
int row_of(std::string const& name)
{
	return Rsc::find_pic(name.c_str());
}

TEST(JxvGuiRscCompactTest, HoldsTheEditorsPicturesPerKindAndItsTwoFonts)
{
	// Whole maps are compared, so a prefix missing from this list fails as surely as a wrong
	// count.
	std::map<std::string, int> const expected {
		{"kn", 151}, {"pb", 104}, {"sw", 72}, {"pl", 40}, {"ff", 14}, {"fd", 11}, {"fc", 7},
		{"sp", 6}, {"vn", 6}, {"sb", 5}, {"bkg", 4}, {"tl", 4}, {"tv", 2}, {"vl", 2},
		{"vr", 2}, {"os", 1} };
	EXPECT_EQ(expected, synth_skin_test::count_prefixes(Rsc::_pic_ref_arr, Rsc::NBR_PIC));
	EXPECT_STREQ("font_04", Rsc::_font_ref_arr_0 [0]);
	EXPECT_STREQ("font_05", Rsc::_font_ref_arr_0 [1]);
}

TEST(JxvGuiRscCompactTest, NamesAreUniqueAndFamiliesStandTogether)
{
	EXPECT_EQ("", synth_skin_test::find_scattered_name(Rsc::_pic_ref_arr, Rsc::NBR_PIC));
}

TEST(JxvGuiRscCompactTest, TellingHotPoints)
{
	struct Case { char const* name; int hot_x; int hot_y; };
	Case const cases [] = {
		{"fc_01_0", 0, 3}, {"fc_01_2", 0, 3}, {"fc_01_3", 0, 2}, {"fc_01_4", 0, 2}, {"fc_01_p", 1, 4},
		{"kn_01f_0", 37, 36}, {"kn_01f_3", 37, 36}, {"kn_01f_p", 43, 42},
		{"kn_37_000", 15, 15}, {"kn_37_31", -999, 0}, {"kn_37_32", 15, 15}, {"kn_37_127", 15, 15},
		{"kn_47", 16, 14}, {"kn_47_h", 15, -7},
		{"pb_131_0", 0, -1}, {"pb_131_1", -1, -1}, {"pb_131_2", -1, 0},
		{"pb_132_0", -2, -4}, {"pb_143_1", -3, -4}, {"pb_143_2", -3, -3},
		{"sb_01_dwn_0", -2, -381},
		{"sw_34_0", 0, 0}, {"sw_34_3", -39, 0}, {"sw_34_4", -51, 0}, {"sw_34_7", -90, 0},
		{"vn_15", -25, 0}, {"vn_16_o", 23, 27}, {"vn_15_p", 23, 59}, {"vr_07", 2, 29},
		{"bkg_56", 0, 0}, {"bkg_59", 0, 0} };
	for (Case const& c : cases)
	{
		int const row = row_of(c.name);
		// The value -999 marks a name that must be absent: frame 31 is stored as kn_37_031, so
		// kn_37_31 finds nothing.
		if (c.hot_x == -999)
		{
			EXPECT_EQ(-1, row) << c.name;
			continue;
		}
		// A fatal check, since a row of -1 would read before the start of the array.
		ASSERT_GE(row, 0) << c.name;
		EXPECT_EQ(c.hot_x, Rsc::_pic_ref_arr [row].hot_x) << c.name;
		EXPECT_EQ(c.hot_y, Rsc::_pic_ref_arr [row].hot_y) << c.name;
	}
}

TEST(JxvGuiRscCompactTest, FamiliesTakenByIndexStandInFrameOrder)
{
	// The knob's 128 frames, whatever their digits.
	EXPECT_EQ(127, row_of("kn_37_127") - row_of("kn_37_000"));
	// The number of digits changes within the family, from 031 to 32 and from 99 to 100, so
	// sorting the names as text would break this order.
	EXPECT_EQ(row_of("kn_37_031") + 1, row_of("kn_37_32"));
	EXPECT_EQ(row_of("kn_37_99") + 1, row_of("kn_37_100"));
	// The preset buttons' frame count is the distance between two families.
	EXPECT_EQ(3, row_of("pb_132_0") - row_of("pb_131_0"));
	// Eleven families of three frames lie between the two names, which makes 33 rows.
	EXPECT_EQ(row_of("pb_131_0") + 3 * 11, row_of("pb_142_0"));
	// Their lit faces, two per family, come after the layout's pictures.
	EXPECT_LT(row_of("bkg_59"), row_of("pb_159_0"));
	// Twelve families of two rows, plus one for frame 1, make 25 rows.
	EXPECT_EQ(row_of("pb_159_0") + 2 * 12 + 1, row_of("pb_171_1"));
	EXPECT_EQ(5, row_of("pl_05_5") - row_of("pl_05_0"));
	EXPECT_EQ(9, row_of("sw_42_9") - row_of("sw_42_0"));
}

TEST(JxvGuiRscCompactTest, SkinBoxesCoverTheirFamilies)
{
	for (JxvSkinBox const& box : Rsc::_skin_box_arr)
	{
		std::string const family = box.family;
		EXPECT_TRUE(synth_skin_test::has_family(Rsc::_pic_ref_arr, Rsc::NBR_PIC, family)) << family;
		EXPECT_LT(box.left, box.right) << family;
		EXPECT_LT(box.top, box.bottom) << family;
	}
	struct Case { char const* family; char const* row_family; };
	Case const cases [] = {
		{"pb_131", "pb_131"}, {"pb_137", "pb_131"}, {"pb_143", "pb_131"}, {"pb_144", "pb_144"},
		{"pb_159", "pb_159"}, {"pb_171", "pb_159"},
		{"vn_16", "vn_15"}, {"sw_35", "sw_35"} };
	// One box row can serve several families: pb_137 and pb_143 both resolve to pb_131. The lookup
	// is still bounded, as pb_148 gives null although pb_144 has a row below it.
	for (Case const& c : cases)
	{
		JxvSkinBox const* box = Rsc::find_skin_box(c.family);
		ASSERT_NE(nullptr, box) << c.family;
		EXPECT_STREQ(c.row_family, box->family) << c.family;
	}
	EXPECT_EQ(nullptr, Rsc::find_skin_box("pb_130"));
	EXPECT_EQ(nullptr, Rsc::find_skin_box("pb_148"));
	EXPECT_EQ(nullptr, Rsc::find_skin_box("sw_11"));
}

TEST(JxvGuiRscCompactTest, KeyRowsNameTheirPictures)
{
	for (Rsc::KeyInfo const& key : Rsc::_key_arr)
	{
		for (int frame = 0; frame < 2; ++frame)
		{
			// A key row stores only the picture's number, so each key needs both pb_<number>_0 and
			// pb_<number>_1 in the picture table.
			std::string const name = "pb_" + std::to_string(key.pic) + "_" + std::to_string(frame);
			EXPECT_GE(row_of(name), 0) << name;
		}
	}
	// Note 33 lies at x 0: 2 octaves and the lowest key's offset.
	EXPECT_EQ(233, 2 * Rsc::OCTAVE_W + Rsc::_key_arr [Rsc::LOWEST_KEY_ROW].x);
}

}  // namespace
