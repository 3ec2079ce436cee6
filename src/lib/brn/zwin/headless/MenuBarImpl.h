#pragma once

#include "brn/mem/SharedPtr.h"
#include "brn/util/SingletonBase.h"
#include "brn/zwin/Key.h"
#include "brn/zwin/MenuBase.h"
#include "brn/zwin/MenuEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brn::zwin
{

class MenuContainer;
class MenuItem;
class MenuRoot;
class NativeEvent;
class ViewImpl;

// The desktop has no system menu bar, so the bar is an in-process mirror
// rebuilt from the tree by every update: one menu per entry of the root, the
// application menu's Preferences item standing for the tree's preferences
// item. Key equivalents and commands run the items. The mirror holds the
// items it shows by shared pointer, so a command never reaches an item that
// the tree dropped since. GUI thread only.
class MenuBarImpl : public util::SingletonBase<MenuBarImpl>
{
public:
	// Answer of a key match when keys typed into a focused frame must not
	// reach the menus.
	static constexpr int32_t Result_MENU_ITEM_NOT_FOUND = -5622;

	class Menu;

	// One item of a native menu, with the states copied from the tree.
	class Entry
	{
	public:
		bool _separator_flag = false;
		std::string _title;
		bool _marked_flag = false;
		bool _enabled_flag = true;
		bool _key_flag = false;
		Key _key;
		mem::SharedPtr<MenuBase> _item_ptr;
		std::shared_ptr<Menu> _submenu_ptr;
	};

	class Menu
	{
	public:
		int16_t _id = 0;
		std::string _title;
		std::vector<Entry> _entry_arr;
	};

	MenuBarImpl() = default;
	~MenuBarImpl() override = default;

	void update(MenuRoot& root);
	void update(Menu& menu, MenuContainer& container);
	static void update_props(Entry& entry, MenuItem& item);

	// A key-down event of the window whose focus view is given (may be
	// null): runs the item whose key equivalent it is and answers handled.
	int32_t handle_key_event(NativeEvent const& event, ViewImpl* focus_view_ptr);
	int32_t handle_key(Key const& key, bool focus_frame_flag);
	// A choice of the item, as the menu command would make it; false when
	// no shown item has the identifier or the command is dropped.
	bool run_item(std::string const& identifier);
	bool run_preferences();
	void process_menu_event(MenuItem& item);

	std::vector<Menu> const& get_bar() const { return _bar; }
	Entry const& get_preferences_entry() const { return _pref_entry; }
	int16_t get_next_menu_id() const { return _next_menu_id; }

private:
	std::shared_ptr<Menu> make_menu(MenuItem& item);
	bool run_entry(Entry const& entry);
	static Entry const* find_entry(std::vector<Entry> const& entry_arr, std::string const& identifier);
	static Entry const* find_key(std::vector<Entry> const& entry_arr, Key const& key);

	int16_t _next_menu_id = 1;
	MenuEvent _menu_event;
	std::vector<Menu> _bar;
	// The application menu's Preferences item.
	Entry _pref_entry;
	mem::SharedPtr<MenuBase> _pref_item_ptr;
};

}  // namespace brn::zwin
