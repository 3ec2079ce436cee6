/*
 * Tests menus from the item and list model, through the popup entries built from it, to the
 * headless menu and window that show a popup and report the choice. A chooser callback plays the
 * user: it receives the built popup and returns the tag of the picked entry. The tag is the item's
 * id, which leads back to the item in the list and to its listener. Labels are held in Mac OS
 * Roman and become UTF-8 in the popup, so the conversions are tested here too.
 */
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "brn/txt/utf8/Codec8.h"
#include "pengui/MacRoman.h"
#include "pengui/Menu.h"
#include "pengui/MenuDelimiter.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"
#include "pengui/MenuListenerInterface.h"
#include "pengui/MenuRequest.h"
#include "pengui/PopupMenu.h"
#include "pengui/headless/MenuImpl.h"
#include "pengui/headless/WindowImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using pengui::MenuItem;
using pengui::MenuList;
using pengui::PopupMenu;

class CountListener : public pengui::MenuListenerInterface
{
public:
	int _count = 0;

private:
	// Private here, yet still reached, because the call goes through the virtual method of the
	// base class.
	void do_act() override { ++_count; }
};

TEST(MenuModel, IdsAreConsecutiveAndCopiesTakeNewOnes)
{
	MenuItem a("a", false, true, true);
	MenuItem b;
	// Ids come from one running counter, so these checks hold only while no other item is created
	// in between.
	EXPECT_EQ(b.get_id(), a.get_id() + 1);

	CountListener listener;
	a.set_listener(listener);
	EXPECT_EQ(listener.use_item(), &a);

	MenuItem copy(a);
	EXPECT_EQ(copy.get_id(), b.get_id() + 1);
	EXPECT_STREQ(copy.get_label(), "a");
	EXPECT_TRUE(copy.is_checked());
	EXPECT_EQ(copy.use_listener(), &listener);

	const int b_id = b.get_id();
	// Assignment takes over the label and the listener but keeps the target's own id, unlike copy
	// construction, which draws a new one. An item already in a menu thus stays findable under its
	// id.
	b = a;
	EXPECT_EQ(b.get_id(), b_id);
	EXPECT_STREQ(b.get_label(), "a");
	EXPECT_EQ(b.use_listener(), &listener);
}

TEST(MenuModel, DefaultItemIsEnabledCheckableUnchecked)
{
	MenuItem item;
	EXPECT_FALSE(item.is_disable());
	EXPECT_TRUE(item.is_checkable());
	EXPECT_FALSE(item.is_checked());
	EXPECT_TRUE(item.is_visible());
	EXPECT_EQ(item.use_listener(), nullptr);
}

TEST(MenuModel, ListEditsReturnTheNewSize)
{
	MenuList list("root");
	MenuItem a;
	MenuItem b;
	pengui::MenuDelimiter d;
	EXPECT_EQ(list.push_back(a), 1);
	EXPECT_EQ(list.push_back(b), 2);
	// The same node may be in a list more than once. After the insertion the order is a, d, b, a,
	// and erase(a) takes out both occurrences, which leaves d and b.
	EXPECT_EQ(list.push_back(a), 3);
	EXPECT_EQ(list.insert(d, 1), 4);
	EXPECT_EQ(list.use_node(1), &d);
	EXPECT_EQ(list.erase(a), 2);
	EXPECT_EQ(list.use_node(0), &d);
	EXPECT_EQ(list.use_node(1), &b);
	EXPECT_EQ(list.erase(0), 1);
	list.clear();
	EXPECT_EQ(list.get_size(), 0);
}

TEST(MenuModel, FindItemSearchesSubListsDepthFirst)
{
	MenuList root;
	MenuList sub1("sub1");
	MenuList sub2("sub2");
	MenuItem top;
	MenuItem deep;
	sub2.push_back(deep);
	sub1.push_back(sub2);
	root.push_back(sub1);
	root.push_back(top);

	EXPECT_EQ(pengui::Menu::find_item(root, deep.get_id()), &deep);
	EXPECT_EQ(pengui::Menu::find_item(root, top.get_id()), &top);
	EXPECT_EQ(pengui::Menu::find_item(root, top.get_id() + 1000), nullptr);
	// No item answers to id 0, which lets a chooser return 0 for no choice.
	EXPECT_EQ(pengui::Menu::find_item(root, 0), nullptr);
}

TEST(MenuPopup, FramedLabels)
{
	// The frame is "--- ", the label, a space, then dashes up to 40 characters: 4 + 7 + 1 + 28 for
	// "Filters". A label of 35 leaves room for the space alone, and one of 36 fills the 40 without
	// it. Longer labels go past 40 and are cut at 122 characters.
	const struct { std::string label; std::string framed; } cases[] = {
		{ "Filters", "--- Filters " + std::string(28, '-') },
		{ std::string(35, 'x'), "--- " + std::string(35, 'x') + " " },
		{ std::string(36, 'x'), "--- " + std::string(36, 'x') },
		{ std::string(50, 'x'), "--- " + std::string(50, 'x') },
		{ std::string(200, 'x'), "--- " + std::string(122, 'x') },
		{ "A", "--- A " + std::string(34, '-') },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(PopupMenu::frame_label(c.label.c_str()), c.framed) << c.label;
	}
	EXPECT_EQ(PopupMenu::frame_label("Filters").size(), 40u);
}

TEST(MenuPopup, BuildsEntriesFromVisibleNodes)
{
	MenuItem a("A", false, true, true);
	pengui::MenuDelimiter sep;
	MenuList more("More");
	MenuItem b("B", true, true, false);
	more.push_back(b);
	pengui::MenuDelimiter filters("Filters");
	MenuItem hidden("hidden", false, true, false);
	hidden.set_visible(false);
	MenuList hidden_sub("hidden sub");
	hidden_sub.set_visible(false);
	// The item inside is visible itself, so this shows that a hidden list takes its whole content
	// out of the popup.
	hidden_sub.push_back(a);

	MenuList list;
	list.push_back(a);
	list.push_back(hidden);
	list.push_back(sep);
	list.push_back(hidden_sub);
	list.push_back(more);
	list.push_back(filters);

	const PopupMenu popup(list);
	auto const& e = popup.use_entries();
	// Of the six nodes the two hidden ones leave no entry. A delimiter without a label becomes a
	// separator, and one with a label becomes a disabled title.
	ASSERT_EQ(e.size(), 4u);
	EXPECT_EQ(e[0].kind, PopupMenu::Kind_ITEM);
	EXPECT_EQ(e[0].title, "A");
	EXPECT_TRUE(e[0].checked_flag);
	EXPECT_TRUE(e[0].enabled_flag);
	EXPECT_EQ(e[0].tag, a.get_id());
	EXPECT_EQ(e[1].kind, PopupMenu::Kind_SEPARATOR);
	EXPECT_EQ(e[2].kind, PopupMenu::Kind_SUBMENU);
	EXPECT_EQ(e[2].title, "More");
	ASSERT_NE(e[2].sub_ptr, nullptr);
	ASSERT_EQ(e[2].sub_ptr->use_entries().size(), 1u);
	EXPECT_EQ(e[2].sub_ptr->use_entries()[0].title, "B");
	EXPECT_FALSE(e[2].sub_ptr->use_entries()[0].enabled_flag);
	EXPECT_EQ(e[3].kind, PopupMenu::Kind_TITLE);
	EXPECT_FALSE(e[3].enabled_flag);
	EXPECT_EQ(e[3].title, "--- Filters " + std::string(28, '-'));
}

TEST(MenuPopup, TitlesAreConvertedFromMacRoman)
{
	MenuItem item("Caf\x8E \xDB \xA5", false, true, false);
	MenuList list;
	list.push_back(item);
	const PopupMenu popup(list);
	EXPECT_EQ(popup.use_entries()[0].title, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\xA2");
}

TEST(MenuPopup, MacRomanRoundTripsEveryByte)
{
	std::string all;
	// Starts at 1, since a zero byte would end the C string handed to to_utf8. The 255 characters
	// just fit the limit given to from_utf8 below.
	for (int c = 1; c < 256; ++c)
	{
		all += char(c);
	}
	const std::string utf8 = pengui::MacRoman::to_utf8(all.c_str());
	std::string back;
	ASSERT_TRUE(pengui::MacRoman::from_utf8(back, utf8, 255));
	EXPECT_EQ(back, all);

	// A failed conversion must leave the output as it was, whether the cause is a character
	// without a Roman form, a cut sequence or a text over the limit.
	std::string out = "kept";
	EXPECT_FALSE(pengui::MacRoman::from_utf8(out, "\xE4\xB8\xAD", 255));  // no Roman form
	EXPECT_FALSE(pengui::MacRoman::from_utf8(out, "\xC3", 255));          // cut sequence
	EXPECT_FALSE(pengui::MacRoman::from_utf8(out, "abc", 2));
	EXPECT_EQ(out, "kept");
}

// Texts of the system come in UTF-8 and are drawn byte by byte in Mac OS
// Roman; what has no form there, or is no UTF-8, shows as '?' each.
TEST(MacRomanText, a_system_text_reads_as_its_letters_or_a_question_mark)
{
	struct Case { char const* utf8; char const* roman; };
	Case const cases[] = {
		{ "/home/J\xC3\xB6rg M\xC3\xBCller", "/home/J\x9Arg M\x9Fller" },
		{ "\xE2\x82\xAC\xE2\x80\xA2 \xC3\x86", "\xDB\xA5 \xAE" },
		{ "\xE4\xB8\xAD.jxv", "?.jxv" },          // no Mac OS Roman form
		{ "ab\xC3", "ab?" },                      // cut in the middle of a letter
		{ "\xFF\x80z", "??z" },                  // no UTF-8
		{ "", "" },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(pengui::MacRoman::from_system(c.utf8), c.roman) << c.utf8;
	}
	// Checks that the string conversion agrees with the code point of each single byte. Byte 0
	// makes an empty string and so must give an empty result.
	for (int b = 0; b < 256; ++b)
	{
		char const one [2] = { char(b), '\0' };
		EXPECT_EQ(pengui::MacRoman::to_utf8(one), std::string(b == 0 ? "" : [&] {
			std::string u;
			brn::txt::utf8::Codec8::encode_char(u, pengui::MacRoman::to_code_point((unsigned char)(b)));
			return u; }())) << b;
	}
}

class MenuImplTest : public ::testing::Test
{
protected:
	// The chooser runs later, inside begin, and notes what it was shown before it returns the tag.
	void choose(int tag)
	{
		_menu.set_chooser([tag, this](PopupMenu const& m, pengui::Coord2D const& pos) {
			_shown = int(m.use_entries().size());
			_pos = pos;
			return tag;
		});
	}

	pengui::headless::MenuImpl _menu;
	// Stays at -1 until a chooser has run, so it can't be mistaken for an empty popup.
	int _shown = -1;
	pengui::Coord2D _pos;
};

TEST_F(MenuImplTest, ChoiceCallsTheItemsOwnListener)
{
	MenuItem x1("same", false, true, false);
	MenuItem x2("same", false, true, false);
	MenuItem silent("silent", false, true, false);
	CountListener l1;
	CountListener l2;
	x1.set_listener(l1);
	x2.set_listener(l2);
	MenuList sub("sub");
	sub.push_back(x2);
	MenuList list;
	list.push_back(x1);
	list.push_back(sub);
	list.push_back(silent);

	// Both items carry the same label and x2 sits in the sub-list, so only a search by id through
	// the sub-lists can reach the right listener.
	choose(x2.get_id());
	pengui::MenuRequest req(list, pengui::Coord2D(12, 34));
	EXPECT_EQ(_menu.begin(req), 0);
	// Counts the top level only: x1, the sub-list and silent.
	EXPECT_EQ(_shown, 3);
	EXPECT_EQ(_pos.x, 12);
	EXPECT_EQ(_pos.y, 34);
	EXPECT_NE(_menu.use_popup(), nullptr);
	EXPECT_EQ(_menu.stop(), 0);
	// The popup exists between begin and stop, while the menu data stays known after it.
	EXPECT_EQ(_menu.use_popup(), nullptr);
	EXPECT_EQ(_menu.use_menu_data(), &list);
	EXPECT_EQ(l1._count, 0);
	EXPECT_EQ(l2._count, 1);

	// An item without a listener, no choice and an unknown tag all end normally, and the listener
	// counts don't move.
	for (int tag : { silent.get_id(), 0, 999999 })
	{
		choose(tag);
		EXPECT_EQ(_menu.begin(req), 0);
		_menu.stop();
	}
	EXPECT_EQ(l1._count + l2._count, 1);
}

}  // namespace

namespace
{

TEST(MenuWindow, RequestReachesTheWindowsMenuAndStops)
{
	pengui::headless::WindowImpl win(pengui::Coord2D(64, 64));
	MenuItem item("Load", false, false, false);
	CountListener listener;
	item.set_listener(listener);
	MenuList list;
	list.push_back(item);
	int shown = 0;
	win.use_popup_menu().set_chooser([&](PopupMenu const& m, pengui::Coord2D const&) {
		++shown;
		return m.use_entries()[0].tag;
	});
	pengui::MenuRequest req(list, pengui::Coord2D(5, 6));
	EXPECT_EQ(win.send_message(req), 0);
	EXPECT_EQ(shown, 1);
	EXPECT_EQ(listener._count, 1);
	// Sending the request does both begin and stop, so no popup is left once send_message returns.
	EXPECT_EQ(win.use_popup_menu().use_popup(), nullptr);
}

// The window's menu learns which control asked, in window coordinates, so
// that the platform menu opens at it; a request sent to the window itself
// has no anchor and keeps its position.
TEST(MenuWindow, ARequestPassedOnByAControlIsAnchoredToItsBox)
{
	pengui::CtrlGroupItem root;
	pengui::ControlInterface button;
	// The window goes first: it detaches its root.
	pengui::headless::WindowImpl win(pengui::Coord2D(200, 120));
	button.set_box(pengui::Rect(-3, -4, 30, 14));
	button.set_rel_coord(pengui::Coord2D(40, 10));
	root.push_back(button);
	win.set_ctrl_group_root(root);
	// Places the root at (100, 50), which puts the button's origin at (140, 60) in the window.
	root.refresh_coord(pengui::Coord2D(100, 50));

	MenuItem item("Load", false, false, false);
	MenuList list;
	list.push_back(item);
	std::vector<pengui::Rect> anchor_arr;
	int nbr_plain = 0;
	win.use_popup_menu().set_chooser([&](PopupMenu const&, pengui::Coord2D const&) {
		// The anchor is read inside the chooser because it is cleared again once the request has
		// been handled.
		pengui::Rect const* anchor_ptr = win.use_popup_menu().use_anchor();
		if (anchor_ptr != nullptr)
		{
			anchor_arr.push_back(*anchor_ptr);
		}
		else
		{
			++nbr_plain;
		}
		return 0;
	});
	pengui::MenuRequest through_button(list, pengui::Coord2D(0, 0));
	EXPECT_EQ(button.send_message(through_button), 0);
	pengui::MenuRequest to_window(list, pengui::Coord2D(5, 6));
	EXPECT_EQ(win.send_message(to_window), 0);
	ASSERT_EQ(anchor_arr.size(), 1u);
	// The button's box moved to its origin: 140 - 3, 60 - 4, 140 + 30 and 60 + 14.
	EXPECT_EQ(anchor_arr[0], pengui::Rect(137, 56, 170, 74));
	EXPECT_EQ(nbr_plain, 1);
	EXPECT_EQ(win.use_popup_menu().use_anchor(), nullptr);
	// The button is declared after the root and so is destroyed before it; it leaves the group
	// first, so that the root does not hold a dead control.
	root.erase(button);
}

}  // namespace
