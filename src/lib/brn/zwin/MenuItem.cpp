/*
 * Tracks changes to a menu item. A setter given the value already held does nothing; a new value
 * raises its own change flag and the modified flag, and synchronize() clears them all.
 */
#include "brn/zwin/MenuItem.h"

namespace brn::zwin
{

void MenuItem::set_title(std::string const& title)
{
	if (title != _title)
	{
		_title = title;
		_title_changed_flag = true;
		modify();
	}
}

void MenuItem::set_keystroke(Key const& key)
{
	if (key != _keystroke)
	{
		_keystroke = key;
		_keystroke_changed_flag = true;
		modify();
	}
}

void MenuItem::set_std_id(MenuStdId std_id)
{
	if (std_id != _std_id)
	{
		_std_id = std_id;
		_std_id_changed_flag = true;
		modify();
	}
}

void MenuItem::synchronize()
{
	_title_changed_flag = false;
	_keystroke_changed_flag = false;
	_std_id_changed_flag = false;
	MenuContainer::synchronize();
}

}  // namespace brn::zwin
