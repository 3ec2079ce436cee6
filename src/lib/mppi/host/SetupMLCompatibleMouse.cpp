/*
 * Maps the toolkit's stored mouse behaviour to a menu item's check and switches it between default
 * and compatibility.
 */
#include "mppi/host/SetupMLCompatibleMouse.h"

#include "pengui/MenuItem.h"
#include "pengui/PersistentMouseSettings.h"

namespace mppi
{

void SetupMLCompatibleMouse::update()
{
	if (pengui::MenuItem* item_ptr = use_item())
	{
		auto& mouse = pengui::PersistentMouseSettings::get_instance();
		item_ptr->set_check(mouse.update_mouse_behaviour() == pengui::PersistentMouseSettings::MouseBehaviour_DEFAULT);
	}
}

void SetupMLCompatibleMouse::do_act()
{
	typedef pengui::PersistentMouseSettings Pms;
	auto& mouse = Pms::get_instance();
	// A behaviour other than the default one switches to default. The item's check is left to
	// update().
	const bool enhanced_flag = (mouse.update_mouse_behaviour() == Pms::MouseBehaviour_DEFAULT);
	mouse.set_mouse_behaviour(enhanced_flag ? Pms::MouseBehaviour_COMPATIBILITY : Pms::MouseBehaviour_DEFAULT);
}

}  // namespace mppi
