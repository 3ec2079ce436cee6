/*
 * Checks the two layout trees of the editor, one of background items and one of control groups,
 * and how the pane manager hangs its browser tree in the centre of the second. The tree tests read
 * what GuiRootFixture leaves after building: cuts, father links, coordinates and pictures. The
 * pane tests then drive the pane manager and watch the two places where a pane shows up in the
 * layout, the centre split cgs 3 and background item 2.
 */
#include "app/synth/support/GuiRootFixture.h"

#include "synth/editor/GuiConstants.h"
#include "synth/editor/GuiPane.h"
#include "synth/editor/JxvGuiLayout.h"
#include "synth/editor/PaneMgrBkgItemPic.h"

#include <gtest/gtest.h>

namespace
{

using plx_test::GuiRootFixture;

// The extents of a split's children, from their offsets.
std::vector<int> extents(pengui::SPTreeSplit const& split)
{
	std::vector<int> ext;
	for (int i = 0; i < split.get_nbr_subdivs(); ++i)
	{
		// A child's size is the offset to its end minus the offset to its start: offsets 0, 147
		// and 565 give 147 and 418.
		ext.push_back(split.get_total_offset_to(i + 1) - split.get_total_offset_to(i));
	}
	return ext;
}

TEST(JxvGuiLayoutTrees, both_trees_cover_the_window_with_their_own_cuts)
{
	GuiRootFixture f;
	JxvGuiLayout& lay = f.gui->use_gui_layout();
	struct Case
	{
		char const* name;
		pengui::SPTreeSplit const& split;
		int type;
		std::vector<int> ext;
	};
	// Type 0 cuts the height and type 1 the width: 147 + 418, 30 + 535 and 148 + 417 make 565,
	// while 117 + 848 makes 965. A changed cut has to keep these sums, or the tree no longer
	// covers the window.
	Case const cases [] = {
		{ "bks 0", lay.use_bks(0), 0, { 147, 418 } },
		{ "bks 1", lay.use_bks(1), 1, { 117, 848 } },
		{ "cgs 0", lay.use_cgs(0), 1, { 117, 848 } },
		{ "cgs 1", lay.use_cgs(1), 0, { 30, 535 } },
		{ "cgs 2", lay.use_cgs(2), 0, { 148, 417 } },
		// The centre holds the browser pane's tree once the pane manager
		// has shown it.
		{ "cgs 3", lay.use_cgs(3), 0, { 417 } },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(c.type, c.split.get_type()) << c.name;
		EXPECT_EQ(c.ext, extents(c.split)) << c.name;
	}

	// Fathers: the trees hang together as laid out.
	EXPECT_EQ(&lay.use_bks(0), lay.use_bki(0).get_father());
	EXPECT_EQ(&lay.use_bks(0), lay.use_bks(1).get_father());
	EXPECT_EQ(&lay.use_bks(1), lay.use_bki(1).get_father());
	EXPECT_EQ(&lay.use_bks(1), lay.use_bki(2).get_father());
	EXPECT_EQ(&lay.use_cgs(1), lay.use_cgi(0).get_father());
	EXPECT_EQ(&lay.use_cgs(1), lay.use_cgi(1).get_father());
	EXPECT_EQ(&lay.use_cgs(2), lay.use_cgi(2).get_father());
	EXPECT_EQ(&lay.use_cgs(2), lay.use_cgs(3).get_father());
	EXPECT_EQ(&lay.use_cgs(0), lay.use_cgs(1).get_father());
	EXPECT_EQ(&lay.use_cgs(0), lay.use_cgs(2).get_father());
	// Item 3 is in no tree: the window never reaches what goes into it.
	EXPECT_EQ(nullptr, lay.use_cgi(3).get_father());

	// The window took both roots, placed at its corner, and its size.
	EXPECT_EQ(&lay.use_bks(0), f.win.get_background_root());
	EXPECT_EQ(&lay.use_cgs(0), f.win.get_ctrl_group_root());
	EXPECT_EQ(pengui::Coord2D(965, 565), f.win.get_size());
	EXPECT_EQ(pengui::Coord2D(965, 565), f.win.get_max_size());
	// Both positions follow from the cuts above. The left column is 117 wide in both trees, but
	// the upper cut is at 148 for control groups and at 147 for backgrounds, hence the difference
	// of one pixel.
	EXPECT_EQ(pengui::Coord2D(117, 148), lay.use_cgs(3).get_coord());
	EXPECT_EQ(pengui::Coord2D(117, 147), lay.use_bki(2).get_coord());
}

TEST(JxvGuiLayoutTrees, background_items_show_their_pictures)
{
	GuiRootFixture f;
	JxvGuiLayout& lay = f.gui->use_gui_layout();
	// Picture indices run against the item numbers: bkg_62 has the lowest index, 500, and belongs
	// to item 2.
	EXPECT_EQ(500, JXVarnixGui::get_pic_index("bkg_62"));
	EXPECT_EQ(501, JXVarnixGui::get_pic_index("bkg_61"));
	EXPECT_EQ(502, JXVarnixGui::get_pic_index("bkg_60"));
	char const* const names [] = { "bkg_60", "bkg_61", "bkg_62" };
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(f.gui->get_pic(names [i]).get_data(), lay.use_bki(i).get_picture().get_data()) << names [i];
	}
}

TEST(JxvGuiLayoutPane, the_first_pane_hangs_in_the_centre_once)
{
	GuiRootFixture f;
	JxvGuiLayout& lay = f.gui->use_gui_layout();
	// The reference form of dynamic_cast throws if the manager is of another type, so the test
	// stops here and does not go on with a null pointer.
	auto& pane = dynamic_cast<GuiPane&>(f.gui->use_pane_mgr());
	EXPECT_EQ(1, pane.get_nbr_pane());
	EXPECT_EQ(GuiConstants::_first_open_panel, pane.get_cur_pane());
	EXPECT_EQ(&lay.use_cgs(3), pane.use_pane_layout().use_cgs(0).get_father());
	// The browser tree takes the whole width right of the 117 column, 965 - 117 = 848.
	EXPECT_EQ(std::vector<int>({ 848 }), extents(pane.use_pane_layout().use_cgs(0)));
	EXPECT_EQ(std::vector<int>({ 1 }), extents(pane.use_pane_layout().use_cgs(1)));
	EXPECT_EQ(nullptr, pane.use_pane_layout().use_cgs(1).get_father());
	EXPECT_EQ(0, pane.use_bkg_item_pic().get_cur_pane());
	EXPECT_EQ(500, pane.use_bkg_item_pic().get_pic_index(0));

	// Again, or a pane that does not exist: no erase, no redraw.
	f.win.redraw_pending();
	// The empty picture is a marker: if show_pane did its work again, it would put the pane's
	// background back and has_data would turn true.
	lay.use_bki(2).set_picture(pengui::Picture());
	// Pane 0 is the one already shown; -1 and 1 lie just outside the range of a single pane.
	for (int p : { 0, -1, 1 })
	{
		pane.show_pane(p);
		EXPECT_EQ(1, lay.use_cgs(3).get_nbr_subdivs()) << p;
		EXPECT_EQ(0, pane.get_cur_pane()) << p;
		EXPECT_FALSE(lay.use_bki(2).get_picture().has_data()) << p;
	}
}

TEST(JxvGuiLayoutPane, centre_split_empties_and_refills)
{
	GuiRootFixture f;
	JxvGuiLayout& lay = f.gui->use_gui_layout();
	auto& pane = dynamic_cast<GuiPane&>(f.gui->use_pane_mgr());
	pane.disconnect_trees();
	EXPECT_EQ(0, lay.use_cgs(3).get_nbr_subdivs());
	pane.connect_tree_browser();
	EXPECT_EQ(1, lay.use_cgs(3).get_nbr_subdivs());
	// The same corner as cgs 3, so connecting does not just link the tree again but also leaves it
	// at its place in the window.
	EXPECT_EQ(pengui::Coord2D(117, 148), pane.use_pane_layout().use_cgs(0).get_coord());
}

TEST(JxvGuiLayoutPane, background_switcher_before_build_changes_nothing_visible)
{
	GuiRootFixture f(true, false);
	// A switcher of the test's own, apart from the pane manager's, so that its state can be seen
	// from the start.
	PaneMgrBkgItemPic sw;
	sw.init(*f.gui);
	// After init, -1 stands for no pane and no picture.
	EXPECT_EQ(-1, sw.get_cur_pane());
	EXPECT_EQ(-1, sw.get_pic_index(0));
	sw.build();
	sw.show_pane(0);
	EXPECT_EQ(0, sw.get_cur_pane());
	EXPECT_EQ(f.gui->get_pic("bkg_62").get_data(),
	          f.gui->use_gui_layout().use_bki(2).get_picture().get_data());
}

}  // namespace
