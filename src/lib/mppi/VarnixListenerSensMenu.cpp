/*
 * Passes a sensitivity menu item's stored value to its owner; before init, choosing it does
 * nothing.
 */
#include "mppi/VarnixListenerSensMenu.h"

#include "mppi/VarnixListenerSens.h"

namespace mppi
{

void VarnixListenerSensMenu::init(VarnixListenerSens& owner, double val)
{
	_owner_ptr = &owner;
	_val = val;
}

void VarnixListenerSensMenu::do_act()
{
	if (_owner_ptr != nullptr)
	{
		_owner_ptr->menu_set_val(_val);
	}
}

}  // namespace mppi
