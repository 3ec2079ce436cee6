#pragma once

#include "mppi/varnix/VarnixListenerDensMenu.h"
#include "mppi/varnix/VarnixMenu.h"

namespace mppi
{

class PMorpherCfInterface;

// The morph density menu ("Low", "Medium", "Hi", spread evenly over a
// range): acts on the morpher directly, since no hidden parameter holds it.
class VarnixDensMenuMgr
{
public:
	static constexpr int NBR_ITEMS = 3;
	// A density this far or farther from every item matches none.
	static constexpr double FAR_DIST = 999999;

	VarnixDensMenuMgr();
	VarnixDensMenuMgr(VarnixDensMenuMgr const&) = delete;
	VarnixDensMenuMgr& operator=(VarnixDensMenuMgr const&) = delete;
	virtual ~VarnixDensMenuMgr() = default;

	void init(PMorpherCfInterface& cf, float freq_min, float freq_max);
	pengui::MenuList& use_menu_list() { return _menu.use_list(); }
	pengui::MenuItem& use_item(int i) { return _menu.use_item(i); }

	void menu_set_val(float freq);
	// Checks the item nearest to the morpher's density; nothing before init.
	void update_display();
	void refresh_menu(float freq);
	// -1 for none; equal distances keep the lower item.
	int find_nearest_item(float freq) const;

private:
	PMorpherCfInterface* _cf_ptr = nullptr;
	float _freq_min = 0;
	float _freq_max = 0;
	float _freq_arr [NBR_ITEMS] = {};
	VarnixMenu<NBR_ITEMS, VarnixListenerDensMenu> _menu;
};

}  // namespace mppi
