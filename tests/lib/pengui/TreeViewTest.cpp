/*
 * Checks the tree view from its nodes to its pixels. A tree of shared nodes is flattened into a
 * list, either the unfolded nodes with their depth or, in flat mode, the leaves alone; the line
 * control shows one page of that list from the view position, and the scroll bar moves that
 * position. Clicks go from the line control to the listener, and a press in the indentation also
 * flips the node's fold flag. Nodes changed directly don't update the list here: the tests call
 * set_tree() or refresh_display() before they read it again.
 */
#include "pengui/CtrlGroupItem.h"
#include "pengui/KeyPressed.h"
#include "pengui/MouseClick.h"
#include "pengui/MouseWheelMove.h"
#include "pengui/Redraw.h"
#include "pengui/ShowObject.h"
#include "pengui/TreeView.h"
#include "pengui/TreeViewFlatItem.h"
#include "pengui/TreeViewListenerInterface.h"
#include "pengui/TreeViewNode.h"

#include "MemBuffer.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pengui::Coord2D;
using pengui::MouseClick;
using pengui::Rect;
using pengui::TreeView;
using pengui::TreeViewNode;
using NodeSptr = basic::SharedPtr<TreeViewNode>;

namespace
{

NodeSptr make_node(std::string const& text)
{
	NodeSptr n(new TreeViewNode);
	n->set_text(text.c_str());
	return n;
}

// The parent's list and the returned pointer share the child, so a caller may drop the result, as
// many tests do, without losing the node.
NodeSptr add_child(NodeSptr const& parent, std::string const& text)
{
	NodeSptr c = make_node(text);
	parent->use_child_list().push_back(c);
	return c;
}

// An expanded root with n - 1 leaves: n lines in tree mode.
NodeSptr make_list(int n)
{
	// The root sits at list position 0, so position i holds "leaf i".
	NodeSptr root = make_node("root");
	root->expand(true);
	for (int i = 1; i < n; ++i)
	{
		add_child(root, "leaf " + std::to_string(i));
	}
	return root;
}

// One listener call, flattened to plain values so that tests can compare it after the click has
// gone.
struct Event
{
	std::string kind;
	std::string text;
	long pos;
	int state;
	// The fold state about to be set; it stays false for plain clicks, which have no such state.
	bool new_flag;
};

// Records clicks and folds in the order they arrive. Keys are not recorded; they only get the
// answer in _key_ret.
class Listener : public pengui::TreeViewListenerInterface
{
public:
	std::vector<Event> _events;
	// A value other than 0, so that a test can tell the listener's answer from the one given when
	// no listener is set.
	int _key_ret = 7;

protected:
	void do_click_on_line(TreeViewNode& node, long pos, MouseClick const& click) override
	{
		_events.push_back({ "click", node.get_text(), pos, int(click.get_state()), false });
	}
	void do_toggle_folding_pre(TreeViewNode& node, long pos, MouseClick const& click,
	                           bool new_flag) override
	{
		// Still the old state while the listener is told.
		EXPECT_NE(new_flag, node.is_expanded());
		_events.push_back({ "fold", node.get_text(), pos, int(click.get_state()), new_flag });
	}
	int do_key_pressed(pengui::KeyPressed&) override { return _key_ret; }
};

// Sends the message straight to the line control, with no window between, so positions are
// relative to that control's top left corner. The message's rectangle is the one pixel at pos.
void click(TreeView& tv, Coord2D const& pos, MouseClick::MouseState state)
{
	MouseClick msg(Rect(pos.x, pos.y, pos.x + 1, pos.y + 1), pos, state,
	               MouseClick::AltKeys_NONE, MouseClick::MouseState_RELEASED);
	tv.use_int_ctrl().send_message(msg);
}

// 100 x 100 with the default spacing of 12: 8 lines.
struct TreeViewFixture : public ::testing::Test
{
	TreeViewFixture()
	{
		tv.set_listener(&listener);
		tv.set_size(Coord2D(100, 100));
	}

	// Declared before the tree view, which holds its address, and so destroyed after it.
	Listener listener;
	TreeView tv;
};

TEST(TreeViewNode, DefaultsAndRecursiveSetters)
{
	TreeViewNode n;
	EXPECT_EQ("", n.get_text());
	EXPECT_EQ(0x808080, n.get_color());
	EXPECT_FALSE(n.is_selected());
	EXPECT_FALSE(n.is_expanded());
	EXPECT_TRUE(n.use_child_list().empty());
	EXPECT_EQ(nullptr, n.get_custom_ptr());

	NodeSptr root = make_node("r");
	NodeSptr folder = add_child(root, "f");
	NodeSptr deep = add_child(folder, "d");
	NodeSptr leaf = add_child(root, "l");
	root->select_rec(true);
	root->select_rec(false);
	deep->select(true);
	// The first two calls show nothing by themselves; this one must reach "d", selected on its own
	// just above, through the folded "f".
	root->select_rec(false);   // folded subtrees too
	EXPECT_FALSE(deep->is_selected());
	root->set_color_rec(0x123456);
	EXPECT_EQ(0x123456, deep->get_color());
	EXPECT_EQ(0x123456, leaf->get_color());
	// On a leaf the recursive call still sets the node's own flag, and it goes downwards only: the
	// root stays folded here and after the call on its folder below.
	leaf->expand_rec(true);
	EXPECT_TRUE(leaf->is_expanded());
	EXPECT_FALSE(root->is_expanded());
	folder->expand_rec(true);
	EXPECT_TRUE(deep->is_expanded());
	EXPECT_FALSE(root->is_expanded());
}

TEST(TreeViewNode, HeldChildSurvivesItsParent)
{
	NodeSptr kept;
	{
		NodeSptr root = make_node("r");
		kept = add_child(root, "kept");
		add_child(kept, "grandchild");
		// One reference is held by the root's child list and one by kept. When the block ends the
		// root dies with its list, which leaves the single reference checked below.
		EXPECT_EQ(2, kept.get_count());
	}
	EXPECT_EQ(1, kept.get_count());
	EXPECT_EQ("kept", kept->get_text());
	EXPECT_EQ("grandchild", kept->use_child_list() [0]->get_text());
}

TEST(TreeViewFlatItem, DefaultsAndData)
{
	pengui::TreeViewFlatItem item;
	EXPECT_FALSE(item.has_node());
	EXPECT_EQ(0, item.get_indent_lvl());
	TreeViewNode n;
	item.set_data(n, 3);
	EXPECT_EQ(&n, &item.use_node());
	EXPECT_EQ(3, item.get_indent_lvl());
}

TEST_F(TreeViewFixture, EmptyRootShowsTheInvalidLine)
{
	tv.set_tree(NodeSptr());
	// A null root is not an empty list: it yields one placeholder node, drawn in red, that takes
	// clicks like any other line.
	ASSERT_EQ(1, tv.get_list_len());
	TreeViewNode const& n = tv.use_node_from_list_pos(0);
	EXPECT_EQ("*** invalid root directory ***", n.get_text());
	EXPECT_EQ(0xFF0000, n.get_color());
	auto const& line = tv.use_int_ctrl().use_line(0);
	EXPECT_TRUE(line.is_valid());
	EXPECT_EQ(0, line.get_indent_lvl());
	EXPECT_FALSE(line.has_marker());
	EXPECT_FALSE(tv.use_int_ctrl().use_line(1).is_valid());
	click(tv, Coord2D(5, 5), MouseClick::MouseState_LEFT);
	ASSERT_EQ(1u, listener._events.size());
	EXPECT_EQ("click", listener._events [0].kind);
	EXPECT_EQ(0, listener._events [0].pos);
}

TEST_F(TreeViewFixture, TreeModeListsUnfoldedNodes)
{
	NodeSptr root = make_node("root");
	NodeSptr a = add_child(root, "a");
	add_child(a, "a1");
	add_child(root, "b");
	tv.set_tree(root);
	// The root is folded, so it is the only line, although it has two children.
	EXPECT_EQ(1, tv.get_list_len());

	root->expand(true);
	// Expanding the node changes its flag only; the list is rebuilt by this call.
	tv.refresh_display(true);
	ASSERT_EQ(3, tv.get_list_len());
	EXPECT_EQ("a", tv.use_node_from_list_pos(1).get_text());
	EXPECT_EQ(1, tv.use_flat_item(1).get_indent_lvl());
	EXPECT_EQ(1, tv.use_flat_item(2).get_indent_lvl());
	// a has a child: marker, folded; b is a leaf: none.
	EXPECT_TRUE(tv.use_int_ctrl().use_line(1).has_marker());
	EXPECT_FALSE(tv.use_int_ctrl().use_line(1).is_expanded());
	EXPECT_FALSE(tv.use_int_ctrl().use_line(2).has_marker());

	a->expand(true);
	tv.refresh_display(true);
	// The fourth line is "a1", listed right after its parent and before "b", one level deeper than
	// "a".
	ASSERT_EQ(4, tv.get_list_len());
	EXPECT_EQ("a1", tv.use_node_from_list_pos(2).get_text());
	EXPECT_EQ(2, tv.use_flat_item(2).get_indent_lvl());
	EXPECT_TRUE(tv.use_int_ctrl().use_line(1).is_expanded());
}

TEST_F(TreeViewFixture, FlatModeListsEveryLeaf)
{
	NodeSptr lone = make_node("lone");
	tv.set_tree(lone);
	tv.set_flat_mode(true);
	// The root itself is not listed in flat mode, even when it has no children and could pass for
	// a leaf.
	EXPECT_EQ(0, tv.get_list_len());

	NodeSptr root = make_node("root");
	NodeSptr f1 = add_child(root, "f1");
	add_child(f1, "x");
	NodeSptr f2 = add_child(f1, "f2");
	add_child(f2, "y");
	add_child(root, "z");
	tv.set_tree(root);
	// All folders here are folded and still "x" and "y" are listed: flat mode ignores the fold
	// flags. The order is depth first, and each line is at level 0 without a marker.
	ASSERT_EQ(3, tv.get_list_len());
	char const* const expected [] = { "x", "y", "z" };
	for (long i = 0; i < 3; ++i)
	{
		EXPECT_EQ(expected [i], tv.use_node_from_list_pos(i).get_text());
		EXPECT_EQ(0, tv.use_flat_item(i).get_indent_lvl());
		EXPECT_FALSE(tv.use_int_ctrl().use_line(int(i)).has_marker());
	}
	EXPECT_TRUE(tv.is_flat_mode());
}

TEST_F(TreeViewFixture, ViewPositionAndScrolling)
{
	tv.set_size(Coord2D(100, 120));   // 10 lines
	tv.set_tree(make_list(30));
	ASSERT_EQ(10, tv.get_page_len());
	// 120 / 12 gives a page of 10 lines, so the last view position that fills the page is 30 - 10
	// = 20.
	EXPECT_EQ(20, tv.get_max_view_pos());

	// Each case starts at from, moves the slider unless slider is negative, then sends the scroll
	// bar event code unless it is 0. Codes 1 and 2 step up and down, 3 and 4 page up and down, and
	// 5 is a drag. A page moves by 10 - 1 lines, so 0 goes to 9 and back to 0.
	struct Case { long from; long code; double slider; long expected; };
	Case const cases [] = {
		{ 25, 0, -1, 20 },    // set_view_pos clamps
		{ -3, 0, -1, 0 },
		{ 0, 4, -1, 9 },      // page down keeps one line
		{ 9, 3, -1, 0 },
		{ 0, 1, -1, 0 },      // step up from the top stays
		{ 5, 2, -1, 6 },
		{ 20, 2, -1, 20 },
		{ 0, 5, 4.5, 5 },     // drag: nearest, halves up
		{ 0, 5, 4.49, 4 },
		{ 0, 5, 40, 20 },
	};
	for (Case const& c : cases)
	{
		tv.set_view_pos(c.from);
		if (c.slider >= 0)
		{
			tv.use_scrollbar().set_slider_pos(c.slider);
		}
		if (c.code != 0)
		{
			tv.use_scrollbar().send_custom_event(c.code, nullptr);
		}
		EXPECT_EQ(c.expected, tv.get_view_pos()) << c.from << " " << c.code << " " << c.slider;
		// The slider must match the rounded and clamped position: a drag to 4.5 ends with both at
		// 5, one to 40 with both at 20.
		EXPECT_EQ(double(tv.get_view_pos()), tv.use_scrollbar().get_slider_pos());
	}
	// Lines show the page from the view position.
	tv.set_view_pos(7);
	EXPECT_EQ(std::string("leaf 7"), tv.use_int_ctrl().use_line(0).use_text_frame().get_text());

	tv.set_unit_len(3);
	tv.use_scrollbar().send_custom_event(2, nullptr);
	// A step now moves 3 lines, from 7 to 10.
	EXPECT_EQ(10, tv.get_view_pos());
}

// Wheeling over the lines scrolls as wheeling over the scroll bar does.
TEST_F(TreeViewFixture, WheelOverTheLinesScrolls)
{
	tv.set_tree(make_list(30));
	pengui::MouseWheelMove down(Rect(5, 5, 6, 6), Coord2D(5, 5), 0, -3, pengui::MouseWheelMove::AltKeys_NONE);
	tv.use_int_ctrl().send_message(down);
	// A wheel amount of -3 moves the view 3 lines down the list. The +5 below would lead to 3 - 5
	// = -2 and is clamped to 0.
	EXPECT_EQ(3, tv.get_view_pos());
	pengui::MouseWheelMove up(Rect(5, 5, 6, 6), Coord2D(5, 5), 0, 5, pengui::MouseWheelMove::AltKeys_NONE);
	tv.use_int_ctrl().send_message(up);
	EXPECT_EQ(0, tv.get_view_pos());
}

TEST_F(TreeViewFixture, PageOfOneLineDoesNotPage)
{
	// The height holds a single line, and a page move keeps one line in view, so it moves by 1 - 1
	// = 0. Position 2 is inside the range 0 to 4, so clamping can't be what stops it.
	tv.set_size(Coord2D(100, 12));
	tv.set_tree(make_list(5));
	tv.set_view_pos(2);
	tv.use_scrollbar().send_custom_event(4, nullptr);
	EXPECT_EQ(2, tv.get_view_pos());
	tv.use_scrollbar().send_custom_event(3, nullptr);
	EXPECT_EQ(2, tv.get_view_pos());
}

TEST_F(TreeViewFixture, FoldingNearTheEndPullsTheViewBack)
{
	NodeSptr root = make_list(10);
	NodeSptr folder = add_child(root, "folder");
	for (int i = 0; i < 6; ++i)
	{
		add_child(folder, "in " + std::to_string(i));
	}
	folder->expand(true);
	// Empty pictures are enough here: the indentation of 10 pixels per level is what decides where
	// a press folds.
	tv.set_open_pic(pengui::Picture(), pengui::Picture(), 10);
	tv.set_tree(root);
	ASSERT_EQ(17, tv.get_list_len());
	// 17 nodes on a page of 8 lines make 9 the last view position, so the fold below starts from
	// the very end.
	tv.set_view_pos(9);
	EXPECT_EQ(9, tv.get_view_pos());
	// The folder is list position 10, line 1; its indentation is x < 10.
	click(tv, Coord2D(3, 12 + 5), MouseClick::MouseState_LEFT);
	ASSERT_EQ(1u, listener._events.size());
	EXPECT_EQ("fold", listener._events [0].kind);
	EXPECT_EQ(10, listener._events [0].pos);
	EXPECT_FALSE(listener._events [0].new_flag);
	EXPECT_FALSE(folder->is_expanded());
	EXPECT_EQ(11, tv.get_list_len());
	// The fold hides 6 nodes, which leaves 11, and the last view position drops to 11 - 8 = 3.
	// Without that pull the view would start at 9 and show just two nodes.
	EXPECT_EQ(3, tv.get_view_pos());
}

TEST_F(TreeViewFixture, ClicksInIndentationAndOnText)
{
	NodeSptr root = make_node("root");
	root->expand(true);
	NodeSptr f = add_child(root, "f");
	f->expand(true);
	NodeSptr leaf = add_child(f, "leaf");
	tv.set_open_pic(pengui::Picture(), pengui::Picture(), 10);
	tv.set_tree(root);
	ASSERT_EQ(3, tv.get_list_len());
	// Two levels of 10 pixels: on this line x below 20 is indentation and x from 20 on is text.
	EXPECT_EQ(20, tv.use_int_ctrl().use_line(2).get_indent_pix());

	struct Case { Coord2D pos; MouseClick::MouseState state; char const* kind; long pos_expected; int state_expected; };
	Case const cases [] = {
		{ Coord2D(15, 24 + 3), MouseClick::MouseState_LEFT, "fold", 2, 1 },     // level-2 leaf
		{ Coord2D(15, 24 + 3), MouseClick::MouseState_RELEASED, nullptr, 0, 0 },
		{ Coord2D(25, 24 + 3), MouseClick::MouseState_RELEASED, "click", 2, 0 },
		{ Coord2D(25, 24 + 3), MouseClick::MouseState_RIGHT, "click", 2, 2 },
		{ Coord2D(0, 3), MouseClick::MouseState_LEFT, "click", 0, 1 },           // level 0: no indentation
		{ Coord2D(50, 36 + 3), MouseClick::MouseState_LEFT, nullptr, 0, 0 },     // past the list
		{ Coord2D(50, 97), MouseClick::MouseState_LEFT, nullptr, 0, 0 },         // remainder strip
		{ Coord2D(50, -5), MouseClick::MouseState_LEFT, nullptr, 0, 0 },
	};
	for (Case const& c : cases)
	{
		// Cleared so that the count below covers this case alone.
		listener._events.clear();
		click(tv, c.pos, c.state);
		if (c.kind == nullptr)
		{
			EXPECT_TRUE(listener._events.empty()) << c.pos.x << "," << c.pos.y;
			continue;
		}
		// Must be an assertion that stops the test, since the lines below read element 0.
		ASSERT_EQ(1u, listener._events.size()) << c.pos.x << "," << c.pos.y;
		EXPECT_EQ(c.kind, listener._events [0].kind);
		EXPECT_EQ(c.pos_expected, listener._events [0].pos);
		EXPECT_EQ(c.state_expected, listener._events [0].state);
	}
	// The leaf's flag was flipped by the one press in its indentation.
	EXPECT_TRUE(leaf->is_expanded());
	// The flipped flag adds no line, because the leaf has no children to show.
	EXPECT_EQ(3, tv.get_list_len());

	// With no listener the click must pass without a call, and key_pressed() answers 0 itself;
	// with the listener back it returns the listener's 7.
	tv.set_listener(nullptr);
	click(tv, Coord2D(25, 27), MouseClick::MouseState_LEFT);
	pengui::KeyPressed key(Rect(0, 0, 1, 1));
	EXPECT_EQ(0, tv.key_pressed(key));
	tv.set_listener(&listener);
	EXPECT_EQ(7, tv.key_pressed(key));
}

TEST_F(TreeViewFixture, LineCountAndLayoutFollowTheSize)
{
	// 100 / 12 gives 8 whole lines; the 4 pixels left at the bottom belong to no line.
	EXPECT_EQ(8, tv.use_int_ctrl().get_nbr_lines());
	EXPECT_EQ(8, tv.get_page_len());

	// Smaller than a line: no lines, page 0, the view may reach the list's end.
	tv.set_size(Coord2D(100, 11));
	tv.set_tree(make_list(5));
	EXPECT_EQ(0, tv.use_int_ctrl().get_nbr_lines());
	EXPECT_EQ(0, tv.get_page_len());
	tv.set_view_pos(9);
	// With a page of 0 the limit is 5 - 0 = 5, one past the last node, so 9 is clamped to 5.
	EXPECT_EQ(5, tv.get_view_pos());
	click(tv, Coord2D(5, 5), MouseClick::MouseState_LEFT);
	EXPECT_TRUE(listener._events.empty());

	// Indentation wider than the control: text origin at the width, no text width.
	NodeSptr root = make_node("r");
	root->expand(true);
	NodeSptr n = root;
	for (int lvl = 1; lvl <= 4; ++lvl)
	{
		n = add_child(n, "n" + std::to_string(lvl));
		n->expand(true);
	}
	tv.set_size(Coord2D(100, 100));
	tv.set_open_pic(pengui::Picture(), pengui::Picture(), 30);
	tv.set_tree(root);
	tv.set_view_pos(0);
	auto const& line = tv.use_int_ctrl().use_line(4);
	EXPECT_EQ(4, line.get_indent_lvl());
	// Four levels of 30 pixels would be 120, limited to the control's width of 100, which leaves a
	// text width of 0. At level 2 the indentation is 60 and the text keeps 40.
	EXPECT_EQ(100, line.get_indent_pix());
	EXPECT_EQ(Coord2D(0, 12), line.use_text_frame().get_size());
	EXPECT_EQ(Coord2D(40, 12), tv.use_int_ctrl().use_line(2).use_text_frame().get_size());
}

TEST_F(TreeViewFixture, RemoveTreeLeavesNothingListed)
{
	tv.set_tree(make_list(5));
	tv.remove_tree();
	tv.refresh_display(true);
	// Unlike a null root given to set_tree(), a removed tree leaves no placeholder line.
	EXPECT_EQ(0, tv.get_list_len());
	for (int i = 0; i < tv.use_int_ctrl().get_nbr_lines(); ++i)
	{
		EXPECT_FALSE(tv.use_int_ctrl().use_line(i).is_valid()) << i;
	}
}

TEST_F(TreeViewFixture, SelectedLinesAndMarkersAreDrawn)
{
	// Both pictures stay in scope to the end of the test, past the last redraw that uses them.
	pengui_test::OwnedPic const folded(Coord2D(4, 4), pengui_test::argb(255, 0, 0, 200));
	pengui_test::OwnedPic const expanded(Coord2D(4, 4), pengui_test::argb(255, 0, 200, 0));
	NodeSptr root = make_node("root");
	root->expand(true);
	NodeSptr f = add_child(root, "f");
	add_child(f, "x");
	f->select(true);
	// Markers drawn 8 pixels left of the text origin.
	tv.set_open_pic(folded.pic(Coord2D(8, 0)), expanded.pic(Coord2D(8, 0)), 10);
	// The colour reads as alpha, red, green, blue from the top byte down, as the pixel check below
	// spells out.
	tv.use_int_ctrl().set_selection_color(0xFF112233);
	tv.set_tree(root);
	// No window shows the control here, so the test sends the message itself, before the redraw.
	pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
	tv.use_int_ctrl().send_message(show);

	pengui_test::MemBuffer buf(Coord2D(100, 100));
	pengui::Redraw msg(buf, Rect(0, 0, 100, 100));
	tv.use_int_ctrl().send_message(msg);
	EXPECT_EQ(pengui::AlphaRGB(), buf.at(50, 5));                       // root: not selected
	EXPECT_EQ(pengui_test::argb(255, 0x11, 0x22, 0x33), buf.at(50, 12 + 5));
	// "f" is at level 1, so its text starts at x = 10 and the marker, 8 pixels to the left and 4
	// wide, covers x from 2 to 5.
	EXPECT_EQ(pengui_test::argb(255, 0, 0, 200), buf.at(2, 12 + 1));     // folded marker
	EXPECT_EQ(pengui::AlphaRGB(), buf.at(50, 24 + 5));                  // no third line

	f->expand(true);
	tv.refresh_display(true);
	// A fresh buffer, so that no pixel of the folded marker can remain from the first redraw.
	pengui_test::MemBuffer buf2(Coord2D(100, 100));
	pengui::Redraw msg2(buf2, Rect(0, 0, 100, 100));
	tv.use_int_ctrl().send_message(msg2);
	EXPECT_EQ(pengui_test::argb(255, 0, 200, 0), buf2.at(2, 12 + 1));
}

TEST(TreeView, ControlsJoinAndLeaveTheGroup)
{
	pengui::CtrlGroupItem group;
	{
		TreeView tv;
		tv.attach_to_group(group);
		// The two controls are the line control and the scroll bar; they join and leave together.
		EXPECT_EQ(2, group.get_nbr_controls());
		EXPECT_EQ(&group, tv.use_int_ctrl().get_group());
		tv.remove_controls();
		EXPECT_EQ(0, group.get_nbr_controls());
		// remove_controls() takes the controls out but keeps the group in mind, so this call puts
		// them back into the same one.
		tv.attach_controls();
		EXPECT_EQ(2, group.get_nbr_controls());
		pengui::CtrlGroupItem other;
		// Attaching to another group leaves the first one, without a call to remove the controls
		// beforehand.
		tv.attach_to_group(other);
		EXPECT_EQ(0, group.get_nbr_controls());
		EXPECT_EQ(2, other.get_nbr_controls());
		tv.remove_from_group();
		EXPECT_EQ(0, other.get_nbr_controls());
		// remove_from_group() also forgets the group, so there is nothing left to attach to and
		// the count stays 0.
		tv.attach_controls();
		EXPECT_EQ(0, other.get_nbr_controls());
		// Back to the outer group, which outlives the tree view. The other group is declared after
		// the view and dies before it, so the view must not be in it when the block ends.
		tv.attach_to_group(group);
	}
	// The destroyed tree view left no control behind in the group.
	EXPECT_EQ(0, group.get_nbr_controls());
}

}  // namespace
