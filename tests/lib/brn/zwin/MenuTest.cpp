/*
 * Follows a menu tree from its building, through the mirror that the headless menu bar makes of
 * it, to the delegates that run when a key or an identifier picks an item. An item's standard-id
 * delegate goes first and its own delegate follows if the event is still unhandled. Receivers
 * write each call to a shared log, so the tests can compare both the number and the order of
 * calls. Some tests build a root and a mirror of their own. The link tests and the window test use
 * the tree of the MenuBar singleton, which outlives them, so they must take off the delegates they
 * put on it.
 */
#include "HeadlessTestKit.h"

#include "brn/task/RunLoopGui.h"
#include "brn/task/RunLoopManager.h"
#include "brn/zwin/Frame.h"
#include "brn/zwin/MenuBar.h"
#include "brn/zwin/MenuItem.h"
#include "brn/zwin/MenuRoot.h"
#include "brn/zwin/MenuSeparator.h"
#include "brn/zwin/MenuStdIdLink.h"
#include "brn/zwin/View.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/MenuBarImpl.h"
#include "brn/zwin/headless/WindowImpl.h"
#include "brn/zwin/headless/NativeEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using brn::zwin::Key;
using brn::zwin::MenuBar;
using brn::zwin::MenuBarImpl;
using brn::zwin::MenuContainer;
using brn::zwin::MenuEvent;
using brn::zwin::MenuItem;
using brn::zwin::MenuRoot;
using brn::zwin::MenuStdId;
using brn::zwin::MenuStdIdLink;
using brn::zwin::NativeEvent;

namespace
{

typedef std::vector<std::string> Log;

// Takes a capital letter, since the key wants an index from 0: 'X' gives 23.
Key command_key(char letter)
{
	Key key(letter - 'A');
	key.set_command_modifier(true);
	return key;
}

// The title doubles as the identifier, which is what run_item looks for and what the receivers
// log. Titles should therefore differ within a tree when a test needs to tell items apart.
MenuItem& append_item(MenuContainer& container, char const* title_0, MenuStdId std_id = brn::zwin::MenuStdId_NONE)
{
	MenuItem& item = container.insert_menu_item(container.end());
	item.set_title(title_0);
	item.set_identifier(title_0);
	item.set_std_id(std_id);
	return item;
}

// The installer's Edit menu.
MenuItem& build_edit(MenuRoot& root)
{
	// MirrorOfTheEditMenu checks these entries by position, so their order X, C, V, A has to stay
	// in step with its letter array.
	MenuItem& edit = append_item(root, "Edit");
	append_item(edit, "cut", brn::zwin::MenuStdId_CUT).set_keystroke(command_key('X'));
	append_item(edit, "copy", brn::zwin::MenuStdId_COPY).set_keystroke(command_key('C'));
	append_item(edit, "paste", brn::zwin::MenuStdId_PASTE).set_keystroke(command_key('V'));
	append_item(edit, "select_all", brn::zwin::MenuStdId_SELECT_ALL).set_keystroke(command_key('A'));
	return edit;
}

// Stands for a text field: logs its handler calls and may handle the event.
class Receiver
{
public:
	Receiver(Log& log, char const* name_0, bool handle_flag = true) : _log(log), _name(name_0), _handle_flag(handle_flag) {}

	// Writes the flag in both cases, so a receiver that declines leaves the event open for the
	// next delegate.
	void handle(MenuEvent& event)
	{
		_log.push_back(_name + ":" + event._item_ptr->get_identifier());
		event._handled_flag = _handle_flag;
	}

	// Held by reference, so the log must be declared before the receiver and outlive it.
	Log& _log;
	std::string _name;
	bool _handle_flag;
};

// The delegate refers to the receiver and makes no copy, so a later change of _handle_flag counts
// at the next run. The receiver must stay alive for as long as the item may be run with this
// delegate.
void bind_own(MenuItem& item, Receiver& receiver)
{
	item.use_delegate().set<Receiver, MenuEvent, &Receiver::handle>(receiver);
}

}  // namespace

TEST(MenuItemTest, ChangesMarkOnlyRealChanges)
{
	MenuRoot root;
	MenuItem& item = append_item(root, "Edit");
	EXPECT_TRUE(root.is_modified());
	// Adding the item marked the tree as changed. Both levels are synchronised here so that the
	// checks below start without marks.
	root.synchronize();
	item.synchronize();
	EXPECT_FALSE(root.is_modified());

	// These are the values the item already holds, so the setters have to compare before they mark
	// anything.
	item.set_title("Edit");
	item.set_std_id(brn::zwin::MenuStdId_NONE);
	item.set_keystroke(Key::None);
	EXPECT_FALSE(item.is_modified());
	EXPECT_FALSE(item.is_title_changed());

	item.set_title("Edit more");
	item.set_keystroke(command_key('E'));
	EXPECT_TRUE(item.is_modified());
	EXPECT_TRUE(item.is_title_changed());
	EXPECT_TRUE(item.is_keystroke_changed());
	// Each property has its own mark; the standard id was not touched since the last synchronize.
	EXPECT_FALSE(item.is_std_id_changed());
	item.synchronize();
	EXPECT_FALSE(item.is_modified() || item.is_title_changed() || item.is_keystroke_changed());

	// The item sees an update opened on its root, and the state ends with the matching end_update.
	root.begin_update();
	EXPECT_TRUE(item.is_updating());
	root.end_update();
	EXPECT_FALSE(item.is_updating());
}

TEST(MenuItemTest, RecursiveSearchGoesOneLevelDown)
{
	MenuRoot root;
	MenuItem& edit = build_edit(root);
	// The search covers children and grandchildren. From the root that reaches "cut" and "More"
	// but not "deep", which is one level further down; from Edit, "deep" is a grandchild and is
	// found.
	MenuItem& deep = append_item(edit, "More");
	append_item(deep, "deep", MenuStdId(42));
	EXPECT_EQ(root.find_item(brn::zwin::MenuStdId_CUT), nullptr);
	ASSERT_NE(root.find_item_recursive(brn::zwin::MenuStdId_CUT), nullptr);
	EXPECT_EQ(root.find_item_recursive(brn::zwin::MenuStdId_CUT)->get_title(), "cut");
	EXPECT_EQ(root.find_item_recursive(MenuStdId(42)), nullptr);
	EXPECT_NE(edit.find_item_recursive(MenuStdId(42)), nullptr);
}

TEST(MenuBarImplTest, MirrorOfTheEditMenu)
{
	MenuRoot root;
	build_edit(root);
	MenuBarImpl impl;
	impl.update(root);
	ASSERT_EQ(impl.get_bar().size(), 1u);
	MenuBarImpl::Menu const& menu = impl.get_bar()[0];
	EXPECT_EQ(menu._id, 1);
	EXPECT_EQ(menu._title, "Edit");
	ASSERT_EQ(menu._entry_arr.size(), 4u);
	const char letter_arr[] = { 'X', 'C', 'V', 'A' };
	for (size_t pos = 0; pos < 4; ++pos)
	{
		EXPECT_TRUE(menu._entry_arr[pos]._key_flag);
		EXPECT_EQ(menu._entry_arr[pos]._key, command_key(letter_arr[pos]));
		EXPECT_TRUE(menu._entry_arr[pos]._enabled_flag);
	}
	// The tree has no preferences item, so the entry in the application menu stays disabled.
	EXPECT_FALSE(impl.get_preferences_entry()._enabled_flag);

	// Every update makes its menus afresh with new ids.
	impl.update(root);
	// The bar is read again here because the reference taken above belongs to the menus of the
	// first update.
	EXPECT_EQ(impl.get_bar()[0]._id, 2);
}

TEST(MenuBarImplTest, RolesAndSeparators)
{
	struct Case
	{
		char const* name_0;
		// i item, s separator, q quit, p preferences
		std::string layout;
		std::string shown;
	};
	// A quit or preferences item leaves its menu, and a separator right before it goes too: "isq"
	// becomes "i". Without such an item nothing is hidden, so "issi" stays whole. With "qp" the
	// menu is empty but remains in the bar, which the at(0) below needs.
	const Case case_arr[] = {
		{ "separator before quit hidden", "isq", "i" },
		{ "separator before preferences hidden", "isp", "i" },
		{ "adjacent separators shown", "issi", "issi" },
		{ "trailing separator shown", "is", "is" },
		{ "roles only", "qp", "" },
	};
	for (Case const& c : case_arr)
	{
		MenuRoot root;
		MenuItem& top = append_item(root, "App");
		for (char k : c.layout)
		{
			if (k == 's')
			{
				top.insert_menu_separator(top.end());
				continue;
			}
			MenuItem& item = append_item(top, "x");
			item.set_quit(k == 'q');
			item.set_preferences(k == 'p');
		}
		MenuBarImpl impl;
		impl.update(root);
		std::string shown;
		for (auto const& entry : impl.get_bar().at(0)._entry_arr)
		{
			// Spells the mirror in the letters of the layout, so the two strings can be compared
			// directly.
			shown += entry._separator_flag ? 's' : 'i';
		}
		EXPECT_EQ(shown, c.shown) << c.name_0;
		EXPECT_EQ(impl.get_preferences_entry()._enabled_flag, c.layout.find('p') != std::string::npos) << c.name_0;
	}
}

TEST(MenuBarImplTest, PreferencesAtAnyDepthRunFromTheApplicationMenu)
{
	Log log;
	Receiver receiver(log, "own");
	MenuRoot root;
	MenuItem& top = append_item(root, "Tools");
	top.set_preferences(true);  // the root's entries are menus whatever their flags
	MenuItem& sub = append_item(top, "Sub");
	// The path is Tools, Sub, prefs: one level deeper than find_item_recursive reaches from the
	// root, so the mirror has to find the item by its own walk.
	MenuItem& pref = append_item(sub, "prefs");
	pref.set_preferences(true);
	pref.set_keystroke(command_key('P'));
	bind_own(pref, receiver);
	append_item(sub, "other");

	MenuBarImpl impl;
	impl.update(root);
	ASSERT_EQ(impl.get_bar().size(), 1u);
	MenuBarImpl::Entry const& sub_entry = impl.get_bar()[0]._entry_arr.at(0);
	ASSERT_TRUE(sub_entry._submenu_ptr);
	// Menus are numbered from the outside in: Tools takes 1, Sub takes 2.
	EXPECT_EQ(sub_entry._submenu_ptr->_id, 2);
	ASSERT_EQ(sub_entry._submenu_ptr->_entry_arr.size(), 1u);
	EXPECT_EQ(sub_entry._submenu_ptr->_entry_arr[0]._title, "other");
	EXPECT_TRUE(impl.get_preferences_entry()._enabled_flag);
	EXPECT_EQ(impl.get_preferences_entry()._key, command_key('P'));

	// The item is in no visible menu any more, yet both its key and run_preferences reach its
	// delegate, which gives the two log lines.
	EXPECT_EQ(impl.handle_key(command_key('P'), false), NativeEvent::Result_HANDLED);
	EXPECT_TRUE(impl.run_preferences());
	EXPECT_EQ(log, (Log { "own:prefs", "own:prefs" }));
}

TEST(MenuBarImplTest, KeysReachTheMenusOnlyWithCommandWhileAFrameHasTheFocus)
{
	Log log;
	Receiver field(log, "field");
	// This receiver declines the event, yet the command keys below still give Result_HANDLED: the
	// result says that an item was run, not that a delegate accepted the event.
	Receiver own(log, "own", false);
	MenuRoot root;
	MenuItem& edit = build_edit(root);
	MenuItem& cut = *edit.find_item(brn::zwin::MenuStdId_CUT);
	bind_own(cut, own);
	MenuBarImpl impl;
	impl.update(root);

	struct Case
	{
		bool command_flag;
		bool focus_flag;
		int32_t result;
	};
	// A plain x never runs Cut. With the focus in a frame it gives Result_MENU_ITEM_NOT_FOUND,
	// without it Result_NOT_HANDLED, so a caller can tell the cases apart. With command the focus
	// makes no difference.
	const Case case_arr[] = {
		{ false, true, MenuBarImpl::Result_MENU_ITEM_NOT_FOUND },
		{ false, false, NativeEvent::Result_NOT_HANDLED },
		{ true, true, NativeEvent::Result_HANDLED },
		{ true, false, NativeEvent::Result_HANDLED },
	};
	for (Case const& c : case_arr)
	{
		log.clear();
		// Built by hand because command_key would always set the modifier that this table varies.
		Key key('X' - 'A');
		key.set_command_modifier(c.command_flag);
		EXPECT_EQ(impl.handle_key(key, c.focus_flag), c.result) << c.command_flag << c.focus_flag;
		EXPECT_EQ(log.size(), (c.result == NativeEvent::Result_HANDLED) ? 1u : 0u);
	}

	// The standard-id handler runs first; having handled it, the item's own
	// delegate is skipped.
	cut.bind_std_id([&] {
		// The delegate is filled by a call on an existing object, so a lambda run on the spot
		// makes, fills and returns it within the argument.
		brn::util::Delegate d;
		d.set<Receiver, MenuEvent, &Receiver::handle>(field);
		return d;
	}());
	log.clear();
	// Cut was bound after the update and no new update follows: the mirror uses the delegates the
	// item has when it is run.
	EXPECT_TRUE(impl.run_item("cut"));
	// On the second run the first receiver declines, so the item's own delegate is called too. The
	// two runs give three lines in all.
	field._handle_flag = false;
	EXPECT_TRUE(impl.run_item("cut"));
	EXPECT_EQ(log, (Log { "field:cut", "field:cut", "own:cut" }));

	// Control + x from the keyboard, as the back end delivers it.
	log.clear();
	field._handle_flag = true;
	const NativeEvent ctrl_x = plx_test::make_key(NativeEvent::Kind_KEY_DOWN, 'x', Key::_command_mask);
	EXPECT_EQ(impl.handle_key_event(ctrl_x, nullptr), NativeEvent::Result_HANDLED);
	const NativeEvent x = plx_test::make_key(NativeEvent::Kind_KEY_DOWN, 'x', 0);
	// With nullptr as the second argument a plain x gives the same result as the table's row
	// without focus.
	EXPECT_EQ(impl.handle_key_event(x, nullptr), NativeEvent::Result_NOT_HANDLED);
	EXPECT_EQ(log, (Log { "field:cut" }));
}

TEST(MenuBarImplTest, MirrorKeepsItsItemsAliveAfterTheTreeGoes)
{
	Log log;
	Receiver own(log, "own");
	// Declared after the receiver and so destroyed before it, since the mirror keeps an item whose
	// delegate refers to that receiver.
	MenuBarImpl impl;
	{
		auto root_aptr = std::make_unique<MenuRoot>();
		bind_own(*build_edit(*root_aptr).find_item(brn::zwin::MenuStdId_COPY), own);
		// The root dies at the end of this block; from then on only the mirror holds the item.
		impl.update(*root_aptr);
	}
	EXPECT_TRUE(impl.run_item("copy"));
	// An unknown identifier gives false and runs nothing.
	EXPECT_FALSE(impl.run_item("nothing"));
	EXPECT_EQ(log, (Log { "own:copy" }));
}

namespace
{

// MenuStdIdLink::bind is given no root, so the item has to be in the tree of the MenuBar
// singleton. The fixture looks up Copy there, and the tests run it directly.
class MenuStdIdLinkTest : public testing::Test
{
protected:
	void SetUp() override
	{
		MenuRoot& root = MenuBar::use_instance().use_root();
		// The tree stays between tests. Building it again would add a second Edit menu with the
		// same standard ids.
		if (root.empty())
		{
			build_edit(root);
			MenuBar::use_instance().update();
		}
		_copy_ptr = root.find_item_recursive(brn::zwin::MenuStdId_COPY);
		ASSERT_NE(_copy_ptr, nullptr);
	}

	// Takes off any binding a test left behind, since the item lives on while _a and _b go with
	// the fixture.
	void TearDown() override { _copy_ptr->unbind_std_id(); }

	void run_copy()
	{
		// Hands over the item itself, without a key or identifier lookup, so only the bindings
		// decide what is logged.
		MenuBarImpl::use_instance().process_menu_event(*_copy_ptr);
	}

	// Must come before the receivers, because members are initialised in this order and both keep
	// a reference to it.
	Log _log;
	Receiver _a { _log, "a" };
	Receiver _b { _log, "b" };
	MenuItem* _copy_ptr = nullptr;
};

}  // namespace

TEST_F(MenuStdIdLinkTest, LastBindingWinsAndUnbindingAnOlderLinkKeepsIt)
{
	MenuStdIdLink link_a;
	MenuStdIdLink link_b;
	link_a.bind<Receiver, &Receiver::handle>(_a, brn::zwin::MenuStdId_COPY);
	link_b.bind<Receiver, &Receiver::handle>(_b, brn::zwin::MenuStdId_COPY);
	EXPECT_EQ(link_a.get_std_id(), brn::zwin::MenuStdId_COPY);
	run_copy();
	// The item now belongs to link_b, so this clears link_a's own id and leaves the item's binding
	// alone. The next run logs "b:copy" again, and only link_b.unbind() silences the item.
	link_a.unbind();
	EXPECT_EQ(link_a.get_std_id(), brn::zwin::MenuStdId_NONE);
	run_copy();
	link_b.unbind();
	run_copy();
	EXPECT_EQ(_log, (Log { "b:copy", "b:copy" }));
}

TEST_F(MenuStdIdLinkTest, MissingItemsLeaveTheLinkHarmless)
{
	MenuStdIdLink link;
	// No item has this id, so the link stays unbound and reports NONE.
	link.bind<Receiver, &Receiver::handle>(_a, MenuStdId(99));
	EXPECT_EQ(link.get_std_id(), brn::zwin::MenuStdId_NONE);
	{
		MenuStdIdLink bound;
		bound.bind<Receiver, &Receiver::handle>(_a, brn::zwin::MenuStdId_COPY);
		// The item loses its role: the link's destructor finds nothing.
		_copy_ptr->set_std_id(brn::zwin::MenuStdId_NONE);
	}
	// Gives the id back for the run below and for later tests, whose SetUp finds the item by it.
	_copy_ptr->set_std_id(brn::zwin::MenuStdId_COPY);
	// The destructor could not find the item by id, so the binding to _a is still in place and
	// logs one line. TearDown removes it.
	run_copy();
	EXPECT_EQ(_log, (Log { "a:copy" }));
}

namespace
{

// A frame over the whole view that takes the keyboard focus when clicked,
// as a text field does.
class FocusFrame : public brn::zwin::Frame
{
public:
	FocusFrame() : Frame("FocusFrame")
	{
		set_bounds(brn::zgeo::Size(200, 200));
		add(_rec);
		// The lambda keeps a pointer to this frame, so the frame must stay at its address while
		// the dispatcher can be called.
		_rec._on_dispatch = [this](brn::zwin::Event& event) {
			if (event.get_type() == brn::zwin::Event::Type_MOUSE_BUTTON_PRESSED)
			{
				acquire_keyboard_focus();
			}
		};
	}

	plx_test::RecordingDispatcher _rec;
};

}  // namespace

TEST(MenuBarImplTest, AFocusedFrameKeepsPlainKeysFromTheMenusThroughTheWindow)
{
	brn::zwin::HeadlessDisplay::use_instance().reset();
	brn::task::RunLoopGui& gui = brn::task::RunLoopGui::use_instance();
	// Paired with the pop_current at the end of the test.
	brn::task::RunLoopManager::use_instance().push_current(gui);
	std::unique_ptr<brn::zwin::Window> window(brn::zwin::Window::create_no_decoration_window("menu"));
	window->set_origin(brn::zgeo::Point(100, 50));
	window->set_bounds(brn::zgeo::Size(200, 200));
	window->show();
	auto view = std::make_unique<brn::zwin::View>(*window);
	FocusFrame frame;
	view->use_root_frame().insert_top(frame);
	gui.req_process();

	MenuRoot& root = MenuBar::use_instance().use_root();
	if (root.empty())
	{
		build_edit(root);
	}
	// Called even if an earlier test built the tree, so the mirror is up to date in either case.
	MenuBar::use_instance().update();
	MenuItem& cut = *root.find_item_recursive(brn::zwin::MenuStdId_CUT);
	Log log;
	Receiver own(log, "own");
	bind_own(cut, own);

	auto send = [&](NativeEvent event) { return window->use_impl().dispatch(event); };
	// The point (10, 10) lies inside the 200 by 200 frame, whose handler takes the focus on the
	// press.
	send(plx_test::make_mouse(NativeEvent::Kind_MOUSE_DOWN, 10, 10));
	send(plx_test::make_mouse(NativeEvent::Kind_MOUSE_UP, 10, 10));
	ASSERT_EQ(view->get_keyboard_focus_frame_ptr(), &frame);
	frame._rec._lines.clear();

	send(plx_test::make_key(NativeEvent::Kind_KEY_DOWN, 'x', 0));
	EXPECT_TRUE(log.empty()) << "a plain x is typed into the frame";
	ASSERT_FALSE(frame._rec._lines.empty());
	// Searching backwards from position 0 can match only at the start, so this tests for the
	// prefix.
	EXPECT_EQ(frame._rec._lines[0].rfind("key+", 0), 0u);

	frame._rec._lines.clear();
	EXPECT_EQ(send(plx_test::make_key(NativeEvent::Kind_KEY_DOWN, 'x', Key::_command_mask)), NativeEvent::Result_HANDLED);
	EXPECT_EQ(log, (Log { "own:cut" }));
	EXPECT_TRUE(frame._rec._lines.empty()) << "the key equivalent is the menu's";

	// The item outlives this test but its receiver does not, so the delegate is reset first. Then
	// the frame leaves the view, the view goes before the window it was made on, and the loop runs
	// once more before it is popped.
	cut.use_delegate().reset();
	view->use_root_frame().remove(frame);
	view.reset();
	window.reset();
	gui.req_process();
	brn::task::RunLoopManager::use_instance().pop_current(gui);
}
