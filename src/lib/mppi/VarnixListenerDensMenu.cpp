/*
 * Passes a density menu item's stored value to the menu manager; before init, choosing it does
 * nothing.
 */
#include "mppi/VarnixListenerDensMenu.h"

#include "mppi/VarnixDensMenuMgr.h"

namespace mppi
{

void VarnixListenerDensMenu::init(VarnixDensMenuMgr& owner, float freq)
{
	_owner_ptr = &owner;
	_freq = freq;
}

void VarnixListenerDensMenu::do_act()
{
	if (_owner_ptr != nullptr)
	{
		_owner_ptr->menu_set_val(_freq);
	}
}

}  // namespace mppi
