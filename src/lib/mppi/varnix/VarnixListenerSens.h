#pragma once

#include "mppi/hidden/HPListenerBase.h"
#include "mppi/varnix/VarnixListenerSensMenu.h"
#include "mppi/varnix/VarnixMenu.h"

namespace mppi
{

// The Varnix sensitivity setting shown as a menu ("None" to "Full") on an
// invisible carrier control: choosing an item sets the hidden parameter,
// and the parameter's value checks its item.
class VarnixListenerSens : public HPListenerBase
{
public:
	static constexpr int NBR_ITEMS = 5;

	VarnixListenerSens();
	~VarnixListenerSens() override = default;

	void init();
	pengui::MenuList& use_menu_list() { return _menu.use_list(); }
	pengui::MenuItem& use_item(int i) { return _menu.use_item(i); }

	// val: a sensitivity, 0 to 1.
	void menu_set_val(double val);
	// Checks the item of the sensitivity; forwards nothing.
	double change_num_val(double norm, int priority) override;
	void update_display() override;
	// val: a sensitivity; one matching no item checks none.
	void refresh_menu(double val);

private:
	VarnixMenu<NBR_ITEMS, VarnixListenerSensMenu> _menu;
};

}  // namespace mppi
