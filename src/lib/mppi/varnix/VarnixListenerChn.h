#pragma once

#include "mppi/hidden/HPListenerBase.h"
#include "mppi/varnix/VarnixListenerChnMenu.h"
#include "mppi/varnix/VarnixMenu.h"

namespace mppi
{

// The Varnix channel setting shown as a menu ("Omni", "1" to "16") on an
// invisible carrier control: choosing an item sets the hidden parameter,
// and the parameter's value checks its item.
class VarnixListenerChn : public HPListenerBase
{
public:
	static constexpr int NBR_ITEMS = 17;

	VarnixListenerChn();
	~VarnixListenerChn() override = default;

	void init();
	pengui::MenuList& use_menu_list() { return _menu.use_list(); }
	pengui::MenuItem& use_item(int i) { return _menu.use_item(i); }

	// val: a channel, -1 for Omni.
	void menu_set_val(double val);
	// Checks the item of the channel; forwards nothing.
	double change_num_val(double norm, int priority) override;
	void update_display() override;
	// val: a channel; one matching no item checks none.
	void refresh_menu(double val);

private:
	VarnixMenu<NBR_ITEMS, VarnixListenerChnMenu> _menu;
};

}  // namespace mppi
