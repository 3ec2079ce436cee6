#pragma once

#include "pengui/MenuListenerInterface.h"

namespace mppi
{

class VarnixDensMenuMgr;

// An item of the Varnix density menu: choosing it gives its morph density
// to the menu's manager.
class VarnixListenerDensMenu : public pengui::MenuListenerInterface
{
public:
	VarnixListenerDensMenu() = default;
	~VarnixListenerDensMenu() override = default;

	void init(VarnixDensMenuMgr& owner, float freq);
	VarnixDensMenuMgr* use_owner() const { return _owner_ptr; }
	float get_val() const { return _freq; }

private:
	void do_act() override;

	VarnixDensMenuMgr* _owner_ptr = nullptr;
	float _freq = 0;
};

}  // namespace mppi
