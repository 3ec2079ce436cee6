/*
 * Keeps a two-way switch as "New" or "Old" text in the key store and mirrors it in a menu item.
 * The item's check is the inverse of the mode: checked means old.
 */
#include "mppi/host/SetupMLAuAutoComp.h"

#include "mppi/host/PluginInfo.h"
#include "mppi/host/setup_fnc.h"
#include "pengui/MenuItem.h"

namespace mppi
{

const char SetupMLAuAutoComp::AU_AUTO_COMPATIBILITY_KEY_0[] = "AU Auto Compatibility";
const char SetupMLAuAutoComp::AU_AUTO_COMPATIBILITY_NEW_0[] = "New";
const char SetupMLAuAutoComp::AU_AUTO_COMPATIBILITY_OLD_0[] = "Old";

SetupMLAuAutoComp::SetupMLAuAutoComp()
:	_path("Brantel/" + PluginInfo::use_instance().plugin_name())
{
}

bool SetupMLAuAutoComp::get_mode()
{
	const int mode = read_persistent_switch(
		_path, AU_AUTO_COMPATIBILITY_KEY_0, AU_AUTO_COMPATIBILITY_NEW_0, AU_AUTO_COMPATIBILITY_OLD_0);
	if (mode < 0)
	{
		// A negative mode is neither of the two texts; it is replaced in the store, and the return
		// below also yields true for it.
		set_mode(true);
	}
	return mode != 0;
}

void SetupMLAuAutoComp::set_mode(bool new_mode)
{
	write_persistent_switch(_path, AU_AUTO_COMPATIBILITY_KEY_0,
	                        new_mode ? AU_AUTO_COMPATIBILITY_NEW_0 : AU_AUTO_COMPATIBILITY_OLD_0);
}

void SetupMLAuAutoComp::update()
{
	if (use_item() != nullptr)
	{
		use_item()->set_check(!get_mode());
	}
}

void SetupMLAuAutoComp::do_act()
{
	pengui::MenuItem* item_ptr = use_item();
	if (item_ptr == nullptr)
	{
		return;
	}
	// The new state comes from the item, not the store: an unchecked item gives true, so "Old" is
	// stored and the item becomes checked.
	const bool old_flag = !item_ptr->is_checked();
	set_mode(!old_flag);
	item_ptr->set_check(old_flag);
}

}  // namespace mppi
