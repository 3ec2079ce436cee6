/*
 * Checks how an edition's picture table and geometry rows combine into one planned size per
 * picture, and how tables that disagree are refused. Lookups by name go through plan_by_name(),
 * and expected refusals through failure_of(), which turns the exception into its message. The
 * refusal tests change a copy of an Edition and point it at local arrays, so the shared tables
 * stay as they are.
 */
#include "SkinPlan.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using skin_gen::Edition;
using skin_gen::GeomRow;
using skin_gen::PicPlan;
using skin_gen::Size;

namespace
{

// Should a name occur twice, the later plan replaces the earlier one, so this map cannot reveal
// duplicates.
std::map<std::string, PicPlan> plan_by_name(Edition const& ed)
{
	std::map<std::string, PicPlan> m;
	for (PicPlan const& p : skin_gen::make_plan(ed))
	{
		m [p.name] = p;
	}
	return m;
}

// An empty result means the plan was accepted. Exceptions of other types pass through and fail the
// test.
std::string failure_of(Edition const& ed)
{
	try
	{
		skin_gen::make_plan(ed);
	}
	catch (std::runtime_error const& e)
	{
		return e.what();
	}
	return std::string();
}

TEST(SkinPlanTest, EveryRowOfBothTablesGetsOneSize)
{
	for (Edition const* ed : { &skin_gen::edition_1(), &skin_gen::edition_2() })
	{
		std::vector<PicPlan> const plan = skin_gen::make_plan(*ed);
		ASSERT_EQ(std::size_t(ed->nbr_pic), plan.size()) << ed->name;
		for (int i = 0; i < ed->nbr_pic; ++i)
		{
			// The plan keeps the order of the picture table, so a row's index finds its plan.
			EXPECT_EQ(ed->pic_arr [i].name, plan [std::size_t(i)].name);
		}
		EXPECT_NO_THROW(skin_gen::check_fonts(*ed)) << ed->name;
	}
}

TEST(SkinPlanTest, SizesOfTellingPictures)
{
	struct Case { int edition; char const* name; int w; int h; };
	Case const cases [] = {
		// The hot point is minus the skin box's top left: the box's size.
		{1, "kn_56_h", 29, 32}, {1, "kn_58_01", 72, 75}, {1, "kn_58_10", 72, 75},
		{1, "sw_50_p", 54, 28}, {1, "pb_199_0", 32, 33}, {1, "pb_199_3", 32, 33},
		{1, "ff_71_4", 29, 28},
		// A strip shares one size.
		{1, "kn_56_00", 21, 21}, {1, "kn_56_29", 21, 21}, {1, "ff_71_0", 29, 28},
		// Backgrounds fill the layout's areas.
		{1, "bkg_60", 965, 147}, {1, "bkg_61", 117, 418}, {1, "bkg_62", 848, 418},
		{2, "bkg_56", 602, 61}, {2, "bkg_57", 467, 250}, {2, "bkg_58", 467, 91},
		{2, "bkg_59", 135, 341},
		// Keys: the first edition's span their hit boxes in 76-pixel octaves.
		{1, "pb_202_0", 11, 46}, {1, "pb_203_1", 11, 27}, {1, "pb_204_0", 11, 23},
		{1, "pb_216_1", 11, 23}, {1, "pb_245_0", 11, 27},
		{2, "pb_148_0", 12, 76}, {2, "pb_155_1", 8, 49}, {2, "pb_156_0", 12, 76},
		// Second edition skins.
		{2, "kn_37_h", 49, 48}, {2, "kn_37_127", 31, 31}, {2, "fc_01_p", 15, 79},
		{2, "vn_15_p", 74, 60}, {2, "pb_144_0", 56, 12}, {2, "vr_07", 5, 30} };
	std::map<std::string, PicPlan> const plans [2] = {
		plan_by_name(skin_gen::edition_1()), plan_by_name(skin_gen::edition_2()) };
	for (Case const& c : cases)
	{
		// Editions count from 1, the array from 0.
		auto const& m = plans [c.edition - 1];
		auto const it = m.find(c.name);
		ASSERT_NE(m.end(), it) << c.name;
		// The extra parentheses are needed: the preprocessor would otherwise split the macro's
		// arguments at the comma inside the braces.
		EXPECT_EQ((Size { c.w, c.h }), it->second.size) << c.name;
	}
}

// A switch's positions and a spin's arrows and handle are hit one by one.
bool takes_own_clicks(PicPlan const& p)
{
	// A switch picture needs a frame number to count here; sw_50_p, for instance, has frame -1.
	return (p.style == skin_gen::Style::SWITCH && p.frame >= 0) || p.style == skin_gen::Style::SPIN
		|| p.style == skin_gen::Style::SCROLL;
}

TEST(SkinPlanTest, HotPointAtTheBoxCornerSpansTheBoxForEverySkin)
{
	for (Edition const* ed : { &skin_gen::edition_1(), &skin_gen::edition_2() })
	{
		int nbr_spanning = 0;
		for (PicPlan const& p : skin_gen::make_plan(*ed))
		{
			// A picture's top left lies at minus its hot point. With a box starting at (-10, -5),
			// a hot point of (10, 5) puts the two corners together, and then the sizes must agree
			// as well. Pictures placed elsewhere or without a box are skipped.
			if (p.box == nullptr || p.hot_x != -p.box->left || p.hot_y != -p.box->top || takes_own_clicks(p))
			{
				continue;
			}
			++nbr_spanning;
			EXPECT_EQ((Size { p.box->right - p.box->left, p.box->bottom - p.box->top }), p.size) << p.name;
		}
		// Guards against an empty pass: if the filter above skipped nearly everything, the size
		// checks would prove nothing.
		EXPECT_GT(nbr_spanning, 20) << ed->name;
	}
}

// Where a click lands decides the position or the step: the pictures that
// take the clicks of the windows' spins and switches never overlap, so each
// can be hit.
TEST(SkinPlanTest, PartsThatTakeTheirOwnClicksLeaveEachOtherRoom)
{
	struct Area { std::string name; int left; int top; int right; int bottom; };
	struct Case { int edition; char const* family; std::size_t nbr_parts; };
	Case const cases [] = { {1, "sp_11", 3}, {1, "sw_50", 3}, {2, "sp_07", 3}, {2, "sw_39", 3} };
	std::map<std::string, PicPlan> const plans [2] = {
		plan_by_name(skin_gen::edition_1()), plan_by_name(skin_gen::edition_2()) };
	for (Case const& c : cases)
	{
		std::vector<Area> areas;
		for (auto const& [name, p] : plans [c.edition - 1])
		{
			// Keeps one state per part: roles ending in _0, and the numbered switch positions.
			// Another state of the same part could cover the same area and be taken for an
			// overlap.
			bool const released = p.role.ends_with("_0") || p.style == skin_gen::Style::SWITCH;
			if (p.family == c.family && takes_own_clicks(p) && released)
			{
				// The area is relative to the point where the hot point lands. A picture 20 wide
				// with hot_x = 5 reaches from -5 to 15.
				areas.push_back(Area { name, -p.hot_x, -p.hot_y, p.size.w - p.hot_x, p.size.h - p.hot_y });
			}
		}
		// The exact count shows that the filter found the parts; with fewer areas the pair loop
		// could pass without comparing them.
		ASSERT_EQ(c.nbr_parts, areas.size()) << c.family;
		for (std::size_t a = 0; a < areas.size(); ++a)
		{
			for (std::size_t b = a + 1; b < areas.size(); ++b)
			{
				Area const& u = areas [a];
				Area const& v = areas [b];
				// Right and bottom edges are exclusive, so parts may touch: one ending at x = 10
				// and one starting at 10 do not overlap.
				bool const overlap = u.left < v.right && v.left < u.right && u.top < v.bottom && v.top < u.bottom;
				EXPECT_FALSE(overlap) << u.name << " and " << v.name;
			}
		}
	}
}

TEST(SkinPlanTest, PositionsAndPartsKeepTheirHotPoints)
{
	std::map<std::string, PicPlan> const e1 = plan_by_name(skin_gen::edition_1());
	std::map<std::string, PicPlan> const e2 = plan_by_name(skin_gen::edition_2());
	// A negative hot point moves the picture away from the origin: this one's top edge lies 334
	// pixels below it.
	EXPECT_EQ(-334, e1.at("sb_02_dwn_0").hot_y);
	EXPECT_EQ(-381, e2.at("sb_01_dwn_0").hot_y);
	// Frames count from 0, so the last of 3 is 2; a picture that is no frame of a strip has -1.
	EXPECT_EQ(2, e1.at("sw_50_2").frame);
	EXPECT_EQ(3, e1.at("sw_50_2").nbr_frames);
	EXPECT_EQ(-1, e1.at("sw_50_p").frame);
	EXPECT_EQ(127, e2.at("kn_37_127").frame);
	EXPECT_EQ(128, e2.at("kn_37_000").nbr_frames);
	EXPECT_TRUE(e1.at("bkg_60").opaque);
	EXPECT_FALSE(e1.at("kn_56_00").opaque);
}

// Geometry tables that do not match the picture table are refused, naming
// the picture, row or family at fault.
TEST(SkinPlanTest, GeometryThatMissesOrExceedsTheTableIsRefused)
{
	Edition const& base = skin_gen::edition_1();
	std::vector<GeomRow> const rows(base.geom_arr, base.geom_arr + base.nbr_geom);
	struct Case { char const* what; std::function<void (std::vector<GeomRow>&)> change; char const* expected; };
	// Each case spoils one thing in an otherwise valid copy of the rows, so the message can be
	// compared in full.
	Case const cases [] = {
		{"row removed", [] (std::vector<GeomRow>& g) {
			std::erase_if(g, [] (GeomRow const& r) { return std::string(r.name) == "kn_57"; }); },
			"No geometry for the picture kn_57_a"},
		{"row for no picture", [] (std::vector<GeomRow>& g) {
			g.push_back(GeomRow { "kn_99", 1, 0, skin_gen::Style::KNOB, 10, 10 }); },
			"The geometry row kn_99 serves no picture of the table"},
		{"frame count", [] (std::vector<GeomRow>& g) {
			for (GeomRow& r : g) { if (std::string(r.name) == "kn_56") { r.nbr_frames = 29; } } },
			"The family kn_56 has 30 frames, its geometry row 29"},
		{"empty size", [] (std::vector<GeomRow>& g) {
			for (GeomRow& r : g) { if (std::string(r.name) == "kn_62") { r.w = 0; } } },
			"Empty size for the picture kn_62_00"} };
	for (Case const& c : cases)
	{
		std::vector<GeomRow> g = rows;
		c.change(g);
		Edition ed = base;
		// The pointer is taken after the change, since push_back() may move the vector's storage.
		// g must outlive ed, which merely points into it.
		ed.geom_arr = g.data();
		ed.nbr_geom = int(g.size());
		// A plan wrongly accepted gives an empty string, which matches none of the expected
		// messages.
		EXPECT_EQ(c.expected, failure_of(ed)) << c.what;
	}
}

TEST(SkinPlanTest, FontsWithoutRowsOrRowsWithoutFontsAreRefused)
{
	Edition ed = skin_gen::edition_2();
	char const* const fonts [] = { "font_04", "font_09" };
	ed.font_arr = fonts;
	try
	{
		skin_gen::check_fonts(ed);
		FAIL() << "accepted";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_STREQ("No font row for the font font_09", e.what());
	}
	// Counting just font_04 hides the unknown name, so the check now meets the opposite mismatch,
	// a row left without a font.
	ed.nbr_font = 1;
	try
	{
		skin_gen::check_fonts(ed);
		FAIL() << "accepted";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_STREQ("The font row font_05 serves no font of the table", e.what());
	}
}

}  // namespace
