/*
 * Shows a pop-up menu as a model, lets the chooser pick a tag from it, and runs the listener of
 * that entry at once, still inside do_begin.
 */
#include "pengui/headless/MenuImpl.h"

#include "pengui/MenuItem.h"
#include "pengui/MenuListenerInterface.h"
#include "pengui/MenuRequest.h"

namespace pengui::headless
{

void MenuImpl::action(int id)
{
	MenuList* list_ptr = use_menu_data();
	if (list_ptr == nullptr)
	{
		return;
	}
	MenuItem* item_ptr = find_item(*list_ptr, id);
	if (item_ptr != nullptr && item_ptr->use_listener() != nullptr)
	{
		item_ptr->use_listener()->act();
	}
}

int MenuImpl::do_begin(MenuRequest const& req)
{
	set_menu_data(req.use_menu_data());
	// Built before the chooser runs, which reads it, and kept until do_stop.
	_popup_ptr = std::make_unique<PopupMenu>(req.use_menu_data());
	_anchor_flag = req.has_anchor();
	_anchor = req.get_anchor();
	// Without a chooser the tag is 0, so no item is acted on.
	const int tag = _chooser ? _chooser(*_popup_ptr, req.get_pos()) : 0;
	if (tag != 0)
	{
		action(tag);
	}
	return 0;
}

int MenuImpl::do_stop()
{
	_popup_ptr.reset();
	return 0;
}

}  // namespace pengui::headless
