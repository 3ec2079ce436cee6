/*
 * Gives each menu item its id from one counter shared by the program, starting at 1, and links
 * items to their listeners.
 */
#include "pengui/MenuItem.h"

#include "pengui/MenuListenerInterface.h"

namespace pengui
{

MenuItem::MenuIdGenerator& MenuItem::MenuIdGenerator::get_instance()
{
	static MenuIdGenerator instance;
	return instance;
}

MenuItem::MenuItem() : _id(MenuIdGenerator::get_instance().get_id()) {}

MenuItem::MenuItem(char const* label, bool disabled_flag, bool checkable_flag, bool checked_flag)
:	MenuNodeInterface(label)
,	_id(MenuIdGenerator::get_instance().get_id())
,	_disabled_flag(disabled_flag)
,	_checkable_flag(checkable_flag)
,	_checked_flag(checked_flag)
{
}

// The copy shares the listener, whose own item pointer is not changed here and so does not lead to
// the copy.
MenuItem::MenuItem(MenuItem const& other)
:	MenuNodeInterface(other)
,	_id(MenuIdGenerator::get_instance().get_id())
,	_listener_ptr(other._listener_ptr)
,	_disabled_flag(other._disabled_flag)
,	_checkable_flag(other._checkable_flag)
,	_checked_flag(other._checked_flag)
{
}

// The id is left out on purpose: the target keeps its own.
MenuItem& MenuItem::operator=(MenuItem const& other)
{
	MenuNodeInterface::operator=(other);
	_listener_ptr = other._listener_ptr;
	_disabled_flag = other._disabled_flag;
	_checkable_flag = other._checkable_flag;
	_checked_flag = other._checked_flag;
	return *this;
}

void MenuItem::set_listener(MenuListenerInterface& listener)
{
	// A listener remembers one item, so setting it on a second item redirects use_item to that
	// one.
	listener.set_item(*this);
	_listener_ptr = &listener;
}

}  // namespace pengui
