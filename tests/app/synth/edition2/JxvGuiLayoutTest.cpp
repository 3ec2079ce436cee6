// The second edition's window trees and centre pane, as the editor's build
// leaves them in the window.
#include "support/Edition2RootFixture.h"

#include "synth/edition2/GuiEffect.h"
#include "synth/edition2/GuiPane.h"
#include "synth/edition2/JxvGuiLayout.h"

#include "pengui/EventTranslator.h"
#include "pengui/MouseClick.h"
#include "pengui/PushButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using plx_test::Edition2RootFixture;

constexpr int Y = pengui::SPTreeSplit::Type_Y;
constexpr int X = pengui::SPTreeSplit::Type_X;

struct SplitCase
{
	char const* label;
	pengui::SPTreeSplit const& split;
	int type;
	// Sizes along the split's axis, one per subdivision and in order; these are extents, not
	// offsets.
	std::vector<int> extents;
};

// A failed count check ends only this function, so the caller still goes on to its next split.
void check_split(SplitCase const& c)
{
	SCOPED_TRACE(c.label);
	EXPECT_EQ(c.type, c.split.get_type());
	// The count is checked first because the loop asks for offsets up to the tabled count, which
	// the split might not reach.
	ASSERT_EQ(int(c.extents.size()), c.split.get_nbr_subdivs());
	for (int k = 0; k < int(c.extents.size()); ++k)
	{
		// An extent is the difference of two running offsets: for subdivision 1 of a root, 402 -
		// 61 = 341.
		EXPECT_EQ(c.extents [k], c.split.get_total_offset_to(k + 1) - c.split.get_total_offset_to(k)) << k;
	}
}

TEST(Edition2JxvGuiLayout, both_trees_split_the_window_as_tabled)
{
	Edition2RootFixture f;
	edition2::JxvGuiLayout& l = f.gui->use_gui_layout();
	// The rows hang together, so a changed extent has to be balanced in its neighbours: 250 + 91,
	// 242 + 99 and 71 + 270 all fill the 341 of the lower row, while 467 + 135 and 415 + 187 both
	// fill the width of 602.
	SplitCase const cases[] = {
		{ "B0", l.use_bks(0), Y, { 61, 341 } },
		{ "B1", l.use_bks(1), X, { 467, 135 } },
		{ "B2", l.use_bks(2), Y, { 250, 91 } },
		{ "C0", l.use_cgs(0), Y, { 61, 341 } },
		{ "C1", l.use_cgs(1), X, { 415, 187 } },
		{ "C2", l.use_cgs(2), X, { 467, 135 } },
		{ "C3", l.use_cgs(3), Y, { 242, 99 } },
		{ "C4", l.use_cgs(4), Y, { 71, 270 } },
		// The centre: the browser's split only.
		{ "C5", l.use_cgs(5), X, { 250 } },
	};
	for (SplitCase const& c : cases)
	{
		check_split(c);
	}
	// The roots cover the window: rows to 402, the columns below to 602.
	for (pengui::SPTreeSplit const* root : { static_cast<pengui::SPTreeSplit*>(&l.use_bks(0)),
	                                         static_cast<pengui::SPTreeSplit*>(&l.use_cgs(0)) })
	{
		EXPECT_EQ(402, root->get_total_offset_to(2));
	}
	EXPECT_EQ(602, l.use_bks(1).get_total_offset_to(2));
	EXPECT_EQ(602, l.use_cgs(1).get_total_offset_to(2));
	EXPECT_EQ(602, l.use_cgs(2).get_total_offset_to(2));
	EXPECT_EQ(&l.use_bks(0), f.win.get_background_root());
	EXPECT_EQ(&l.use_cgs(0), f.win.get_ctrl_group_root());
	EXPECT_EQ(pengui::Coord2D(602, 402), f.win.get_size());
	EXPECT_EQ(pengui::Coord2D(602, 402), f.win.get_max_size());
}

TEST(Edition2JxvGuiLayout, items_are_placed_where_their_panels_expect_them)
{
	Edition2RootFixture f;
	edition2::JxvGuiLayout& l = f.gui->use_gui_layout();
	// The node is held by its base interface so that items and a split fit in one table.
	struct Case { pengui::SPTreeNodeInterface const& node; pengui::Coord2D pos; char const* pic; };
	// Positions follow from the split extents: 61 + 250 = 311 for the background's band, 61 + 242
	// = 303 for item 4 and 61 + 71 = 132 for item 3. The background rows must stay first and in
	// index order, since the picture loop below uses one k for both this table and use_bki().
	Case const cases[] = {
		{ l.use_bki(0), { 0, 0 }, "bkg_56" },
		{ l.use_bki(1), { 0, 61 }, "bkg_57" },
		// The background's band under the centre starts 8 pixels below
		// the keyboard's controls.
		{ l.use_bki(2), { 0, 311 }, "bkg_58" },
		{ l.use_bki(3), { 467, 61 }, "bkg_59" },
		{ l.use_cgi(0), { 0, 0 }, nullptr },
		{ l.use_cgi(1), { 415, 0 }, nullptr },
		{ l.use_cgi(2), { 467, 61 }, nullptr },
		{ l.use_cgi(3), { 467, 132 }, nullptr },
		{ l.use_cgi(4), { 0, 303 }, nullptr },
		{ l.use_cgs(5), { 0, 61 }, nullptr },
	};
	for (int k = 0; k < int(std::size(cases)); ++k)
	{
		EXPECT_EQ(cases [k].pos, cases [k].node.get_coord()) << k;
	}
	for (int k = 0; k < edition2::JxvGuiLayout::NBR_BKI; ++k)
	{
		// Data pointers are compared, so the item must show the very picture the editor holds, not
		// a copy of it. The check after this one is needed because two null pointers would also be
		// equal.
		EXPECT_EQ(f.gui->get_pic(cases [k].pic).get_data(), l.use_bki(k).get_picture().get_data()) << k;
		EXPECT_NE(nullptr, l.use_bki(k).get_picture().get_data()) << k;
	}
	EXPECT_EQ(&l.use_bki(edition2::JxvGuiLayout::BkiType_CENTRE), &f.gui->use_pane_bki());
	EXPECT_EQ(&l.use_cgi(edition2::JxvGuiLayout::CgiType_TOP_LEFT), &f.gui->use_main_cgi());
}

// Redraws both trees in full and returns the window row by row, with pixel (x, y) at index y * 602
// + x.
std::vector<pengui::AlphaRGB> grab_window(Edition2RootFixture& f)
{
	edition2::JxvGuiLayout& l = f.gui->use_gui_layout();
	// Both roots are invalidated so that a grab does not depend on what happened to be pending
	// before it.
	l.use_bks(0).invalidate_all();
	l.use_cgs(0).invalidate_all();
	f.win.redraw_pending();
	std::vector<pengui::AlphaRGB> pix;
	for (int y = 0; y < 402; ++y)
	{
		for (int x = 0; x < 602; ++x)
		{
			pengui::AlphaRGB p = f.win.get_pixel(x, y);
			// Alpha is cleared so that two grabs differ only where their colours do.
			p.a = 0;
			pix.push_back(p);
		}
	}
	return pix;
}

// Item 5 holds controls that are bound but never shown: no tree reaches it.
TEST(Edition2JxvGuiLayout, item_5_is_never_drawn_nor_hit)
{
	Edition2RootFixture f;
	edition2::JxvGuiLayout& l = f.gui->use_gui_layout();
	pengui::CtrlGroupItem& hidden = l.use_cgi(edition2::JxvGuiLayout::CgiType_HIDDEN);
	EXPECT_EQ(nullptr, hidden.get_father());

	// Counts mouse clicks alone; for a message of another type the cast gives null and adds
	// nothing.
	struct Spy : pengui::DefaultEventListener
	{
		int _nbr = 0;
		void spy_message_pre(pengui::MessageInterface const& msg) override
		{
			_nbr += (dynamic_cast<pengui::MouseClick const*>(&msg) != nullptr) ? 1 : 0;
		}
	};
	Spy spy;
	pengui::PushButton button;
	button.set_nbr_button_frames(2);
	for (int k = 0; k < 2; ++k)
	{
		button.set_button_pic(k, f.gui->get_pic("bkg_59"));
	}
	button.set_box(pengui::Rect(0, 0, 100, 100));
	button.set_listener(&spy);
	button.set_rel_coord(pengui::Coord2D(150, 100));

	ASSERT_EQ(0, f.gui->open(nullptr));
	// The reference picture is taken with the window already open and the button not yet added, so
	// the button is the one difference between the two grabs.
	std::vector<pengui::AlphaRGB> const without = grab_window(f);
	hidden.push_back(button);
	hidden.refresh_child_coord();
	EXPECT_TRUE(grab_window(f) == without);
	EXPECT_FALSE(button.is_shown());

	using Ev = pengui::EventTranslator;
	Ev::PointerEvent ev;
	ev._button = 1;
	// Each point lies 10 pixels inside the button for one possible origin of the item: (160, 110)
	// if it sat at (0, 0), and (160, 171) if it sat at the centre's (0, 61).
	for (pengui::Coord2D const pos : { pengui::Coord2D(160, 110), pengui::Coord2D(160, 171) })
	{
		ev._pos = pos;
		ev._type = Ev::Type_PRESS;
		f.win.post_event(ev);
		ev._type = Ev::Type_RELEASE;
		f.win.post_event(ev);
	}
	f.win.idle();
	EXPECT_EQ(0, spy._nbr);
	f.gui->close();
	// The button and the spy are locals destroyed before the fixture, whose destructor still runs
	// restore(), so the button leaves the item here.
	hidden.erase(0);
}

TEST(Edition2GuiPane, the_centre_shows_the_browser_over_bkg_57)
{
	Edition2RootFixture f;
	edition2::JxvGuiLayout& l = f.gui->use_gui_layout();
	edition2::GuiPane& pane = f.gui->use_gui_effect().use_gui_pane();
	EXPECT_EQ(&pane, &f.gui->use_pane_mgr());
	EXPECT_EQ(1, pane.get_nbr_pane());
	EXPECT_EQ(0, pane.get_cur_pane());
	pengui::CtrlGroupSplit& centre = l.use_cgs(edition2::JxvGuiLayout::CGS_CENTRE);
	pengui::CtrlGroupSplit& browser = pane.use_pane_layout().use_cgs(0);
	// The cast brings the split to the handler base type, so that both sides of the comparison are
	// pointers to the same base.
	EXPECT_EQ(static_cast<pengui::MessageHandlerInterface*>(&centre), browser.get_father());
	check_split({ "browser", browser, X, { 467 } });
	check_split({ "spare", pane.use_pane_layout().use_cgs(1), Y, { 1 } });
	// Any point of the centre reaches the browser, the last subdivision.
	for (int y : { 0, 249, 241, 5000 })
	{
		EXPECT_EQ(0, centre.get_subdiv_index_by_coord(pengui::Coord2D(10, 61 + y))) << y;
	}
	EXPECT_EQ(pengui::Coord2D(0, 61), pane.use_pane_layout().use_cgi(edition2::GuiPaneLayout::CgiType_BROWSER).get_coord());

	int const bkg_57 = f.gui->get_pic_index("bkg_57");
	ASSERT_GE(bkg_57, 0);
	EXPECT_EQ(bkg_57, pane.use_bkg_item_pic().get_pic_index(0));
	EXPECT_EQ(f.gui->get_pic(long(bkg_57)).get_data(), l.use_bki(1).get_picture().get_data());
	// Another background, then: the pane shown, or none there is, change
	// nothing.
	l.use_bki(1).set_picture(f.gui->get_pic("bkg_56"));
	// Only pane 0 exists, so 1, -1 and 1 << 30 are out of range. The bkg_56 set above serves as a
	// marker: had show_pane() applied the pane's background again, bkg_57 would be back.
	for (int p : { 0, 1, -1, 1 << 30 })
	{
		pane.show_pane(p);
		EXPECT_EQ(0, pane.get_cur_pane()) << p;
		EXPECT_EQ(1, centre.get_nbr_subdivs()) << p;
		EXPECT_EQ(f.gui->get_pic("bkg_56").get_data(), l.use_bki(1).get_picture().get_data()) << p;
	}
}

TEST(Edition2GuiPane, the_first_show_of_pane_0_sets_the_centre_background)
{
	// The editor is initialised but not built, so the layout is set up by hand below and a
	// separate pane can be followed from its state before any show.
	Edition2RootFixture f(true, false);
	edition2::JXVarnixGui& gui = *f.gui;
	edition2::JxvGuiLayout& l = gui.use_gui_layout();
	l.init(gui);
	l.build();
	// A different picture goes in first, so that finding bkg_57 at the end proves show_pane() put
	// it there.
	l.use_bki(1).set_picture(gui.get_pic("bkg_59"));
	edition2::GuiPane pane;
	pane.init(gui);
	EXPECT_EQ(-1, pane.get_cur_pane());
	// The build() call sits inside the check and is part of the set-up, so it has to stay ahead of
	// show_pane().
	EXPECT_EQ(gui.get_pic_index("bkg_57"), pane.use_bkg_item_pic().build(edition2::GuiPane::FIRST_BKG_PIC_NAME));
	pane.show_pane(0);
	EXPECT_EQ(0, pane.get_cur_pane());
	EXPECT_EQ(gui.get_pic("bkg_57").get_data(), l.use_bki(1).get_picture().get_data());
	EXPECT_EQ(1, l.use_cgs(edition2::JxvGuiLayout::CGS_CENTRE).get_nbr_subdivs());
	// The local pane is destroyed before the fixture and its layout, so its tree is taken out of
	// the centre first, which brings the count from 1 to 0.
	pane.disconnect_trees();
	EXPECT_EQ(0, l.use_cgs(edition2::JxvGuiLayout::CGS_CENTRE).get_nbr_subdivs());
}

}  // namespace
