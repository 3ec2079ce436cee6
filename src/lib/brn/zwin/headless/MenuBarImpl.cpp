/*
 * Keeps a copy of the application's menus as plain entries and runs the commands behind them, by
 * key or by identifier. update walks the menu tree and rebuilds the bar, setting the preferences
 * item apart and leaving out quit items below the top level. Key events and run_item search these
 * entries depth first, and a match ends in process_menu_event, which calls the item's delegates
 * between the loop's pre and post notifications. Titles, marks, keys and enabled states are
 * copied, so a change to an item shows here only after another update.
 */
#include "brn/zwin/headless/MenuBarImpl.h"

#include "brn/zwin/Key_KeyMap.h"

#include "brn/task/RunLoopGui.h"
#include "brn/zwin/Frame.h"
#include "brn/zwin/MenuItem.h"
#include "brn/zwin/MenuRoot.h"
#include "brn/zwin/MenuSeparator.h"
#include "brn/zwin/View.h"
#include "brn/zwin/headless/EventFnc.h"
#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/ViewImpl.h"

namespace brn::zwin
{

namespace
{

MenuItem* as_item(MenuBase* entry_ptr)
{
	return dynamic_cast<MenuItem*>(entry_ptr);
}

// An item for which update adds no entry to its menu. Separators and null pointers give false.
bool is_hidden_role(MenuBase* entry_ptr)
{
	MenuItem const* item_ptr = as_item(entry_ptr);
	return item_ptr != nullptr && (item_ptr->is_quit() || item_ptr->is_preferences());
}

}  // namespace

void MenuBarImpl::update(MenuRoot& root)
{
	_bar.clear();
	_pref_entry = Entry();
	_pref_item_ptr = mem::SharedPtr<MenuBase>();
	// The root's entries always become menus, whatever their roles.
	for (auto it = root.begin(); it != root.end(); ++it)
	{
		MenuItem* item_ptr = as_item(&*it);
		if (item_ptr != nullptr)
		{
			// make_menu also descends into submenus and sets _pref_item_ptr when it meets a
			// preferences item, so that pointer can be read only after this loop.
			_bar.push_back(std::move(*make_menu(*item_ptr)));
		}
	}
	MenuItem* pref_ptr = as_item(_pref_item_ptr.get());
	if (pref_ptr != nullptr)
	{
		update_props(_pref_entry, *pref_ptr);
		_pref_entry._item_ptr = _pref_item_ptr;
	}
	else
	{
		// Without a preferences item the entry stays disabled, so handle_key cannot pick it.
		_pref_entry._enabled_flag = false;
	}
}

std::shared_ptr<MenuBarImpl::Menu> MenuBarImpl::make_menu(MenuItem& item)
{
	auto menu_ptr = std::make_shared<Menu>();
	// Submenus draw from the same counter, and update does not set it back, so a rebuilt menu gets
	// a new id.
	menu_ptr->_id = _next_menu_id;
	++_next_menu_id;
	menu_ptr->_title = item.get_title();
	update(*menu_ptr, item);
	return menu_ptr;
}

void MenuBarImpl::update(Menu& menu, MenuContainer& container)
{
	for (auto it = container.begin(); it != container.end(); ++it)
	{
		MenuBase* entry_ptr = it.get_ptr().get();
		MenuItem* item_ptr = as_item(entry_ptr);
		// Kept beside the bar instead of in this menu; if there are several, the last one met is
		// used.
		if (item_ptr != nullptr && item_ptr->is_preferences())
		{
			_pref_item_ptr = it.get_ptr();
		}
		else if (item_ptr != nullptr && !item_ptr->is_quit())
		{
			Entry& entry = menu._entry_arr.emplace_back();
			entry._title = item_ptr->get_title();
			entry._item_ptr = it.get_ptr();
			update_props(entry, *item_ptr);
			if (!item_ptr->empty())
			{
				entry._submenu_ptr = make_menu(*item_ptr);
			}
		}
		else if (dynamic_cast<MenuSeparator*>(entry_ptr) != nullptr)
		{
			// A separator right before a preferences or quit item is dropped along with it. "Open,
			// separator, Quit" leaves just "Open", with no line dangling at the end.
			auto next = it;
			++next;
			if (next == container.end() || !is_hidden_role(&*next))
			{
				menu._entry_arr.emplace_back()._separator_flag = true;
			}
		}
	}
}

void MenuBarImpl::update_props(Entry& entry, MenuItem& item)
{
	entry._marked_flag = item.is_marked();
	entry._enabled_flag = item.is_enabled();
	// find_key tests this flag first, so an item without a keystroke is never matched by its key.
	entry._key_flag = (item.get_keystroke() != Key::None);
	entry._key = item.get_keystroke();
}

int32_t MenuBarImpl::handle_key_event(NativeEvent const& event, ViewImpl* focus_view_ptr)
{
	if (event._class != NativeEvent::Class_KEYBOARD || event._kind != NativeEvent::Kind_KEY_DOWN)
	{
		return NativeEvent::Result_NOT_HANDLED;
	}
	const bool focus_frame_flag =
		focus_view_ptr != nullptr && focus_view_ptr->use_view().get_keyboard_focus_frame_ptr() != nullptr;
	return handle_key(EventFnc::use_instance().get_key(event), focus_frame_flag);
}

// Keys typed into a focused frame reach the menus only with the command
// modifier; Escape types nothing, so it reaches them too.
int32_t MenuBarImpl::handle_key(Key const& key, bool focus_frame_flag)
{
	if (focus_frame_flag && !key.has_command_modifier() && key.get_key_code() != Key_KeyMap::ESCAPE_CODE)
	{
		return Result_MENU_ITEM_NOT_FOUND;
	}
	Entry const* entry_ptr = nullptr;
	for (size_t pos = 0; entry_ptr == nullptr && pos < _bar.size(); ++pos)
	{
		entry_ptr = find_key(_bar[pos]._entry_arr, key);
	}
	// The bar is searched first, so an enabled entry there wins over preferences when both have
	// the same key.
	if (entry_ptr == nullptr && _pref_entry._key_flag && _pref_entry._enabled_flag && _pref_entry._key == key)
	{
		return run_preferences() ? NativeEvent::Result_HANDLED : NativeEvent::Result_NOT_HANDLED;
	}
	if (entry_ptr == nullptr)
	{
		return NativeEvent::Result_NOT_HANDLED;
	}
	// The key counts as handled once an entry is found, whatever run_entry answers.
	run_entry(*entry_ptr);
	return NativeEvent::Result_HANDLED;
}

MenuBarImpl::Entry const* MenuBarImpl::find_key(std::vector<Entry> const& entry_arr, Key const& key)
{
	for (Entry const& entry : entry_arr)
	{
		// Disabled entries are passed over, so a later enabled one with the same key can still
		// match. An entry is tested before its submenu, and the submenu is searched even when the
		// entry itself is disabled.
		if (entry._enabled_flag && entry._key_flag && entry._key == key)
		{
			return &entry;
		}
		if (entry._submenu_ptr)
		{
			Entry const* found_ptr = find_key(entry._submenu_ptr->_entry_arr, key);
			if (found_ptr != nullptr)
			{
				return found_ptr;
			}
		}
	}
	return nullptr;
}

// Searches the bar only, so the items that update left out of it are not found. It is also false
// when run_entry drops the command, and a menu step of an input script then counts as failed.
bool MenuBarImpl::run_item(std::string const& identifier)
{
	Entry const* entry_ptr = nullptr;
	for (size_t pos = 0; entry_ptr == nullptr && pos < _bar.size(); ++pos)
	{
		entry_ptr = find_entry(_bar[pos]._entry_arr, identifier);
	}
	return entry_ptr != nullptr && run_entry(*entry_ptr);
}

MenuBarImpl::Entry const* MenuBarImpl::find_entry(std::vector<Entry> const& entry_arr, std::string const& identifier)
{
	for (Entry const& entry : entry_arr)
	{
		// With duplicate identifiers the first one in depth-first order is taken. Separators have
		// no item and are skipped.
		if (entry._item_ptr && entry._item_ptr->get_identifier() == identifier)
		{
			return &entry;
		}
		if (entry._submenu_ptr)
		{
			Entry const* found_ptr = find_entry(entry._submenu_ptr->_entry_arr, identifier);
			if (found_ptr != nullptr)
			{
				return found_ptr;
			}
		}
	}
	return nullptr;
}

// Item commands that arrive while the GUI loop handles an event are dropped.
bool MenuBarImpl::run_entry(Entry const& entry)
{
	// Kept alive by the copy while the delegates run, even if they rebuild
	// the bar.
	const mem::SharedPtr<MenuBase> item_ptr = entry._item_ptr;
	MenuItem* const menu_item_ptr = as_item(item_ptr.get());
	if (menu_item_ptr == nullptr || task::RunLoopGui::use_instance().is_processing_event())
	{
		return false;
	}
	process_menu_event(*menu_item_ptr);
	return true;
}

bool MenuBarImpl::run_preferences()
{
	// The copy keeps the item alive if a delegate calls update, which replaces _pref_item_ptr.
	const mem::SharedPtr<MenuBase> item_ptr = _pref_item_ptr;
	MenuItem* const menu_item_ptr = as_item(item_ptr.get());
	if (menu_item_ptr == nullptr)
	{
		return false;
	}
	process_menu_event(*menu_item_ptr);
	return true;
}

void MenuBarImpl::process_menu_event(MenuItem& item)
{
	task::RunLoopGui& loop = task::RunLoopGui::use_instance();
	loop.notify_pre_gui_event();
	_menu_event._item_ptr = &item;
	// Cleared for each command, because the event object is a member used again and again; a flag
	// left set would keep the item's own delegate from being called.
	_menu_event._handled_flag = false;
	item.signal_pre();
	if (item.get_std_id() != MenuStdId_NONE && item.use_std_id_delegate().is_set())
	{
		item.use_std_id_delegate().signal(_menu_event);
	}
	// The item's own delegate gets its turn only if the one for the standard id did not mark the
	// event as handled. An item without a standard id comes straight here.
	if (!_menu_event._handled_flag && item.use_delegate().is_set())
	{
		item.use_delegate().signal(_menu_event);
	}
	item.signal_post();
	_menu_event.reset();
	loop.notify_post_gui_event();
}

}  // namespace brn::zwin
