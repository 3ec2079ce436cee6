/*
 * Passes a channel menu item's stored value to its owner; before init, choosing it does nothing.
 */
#include "mppi/VarnixListenerChnMenu.h"

#include "mppi/VarnixListenerChn.h"

namespace mppi
{

void VarnixListenerChnMenu::init(VarnixListenerChn& owner, double val)
{
	_owner_ptr = &owner;
	_val = val;
}

void VarnixListenerChnMenu::do_act()
{
	if (_owner_ptr != nullptr)
	{
		_owner_ptr->menu_set_val(_val);
	}
}

}  // namespace mppi
