#pragma once

#include "pengui/MenuListenerInterface.h"

namespace mppi
{

class VarnixListenerSens;

// An item of the Varnix sensitivity menu: choosing it gives its value to the
// menu's owner.
class VarnixListenerSensMenu : public pengui::MenuListenerInterface
{
public:
	VarnixListenerSensMenu() = default;
	~VarnixListenerSensMenu() override = default;

	void init(VarnixListenerSens& owner, double val);
	VarnixListenerSens* use_owner() const { return _owner_ptr; }
	double get_val() const { return _val; }

private:
	void do_act() override;

	VarnixListenerSens* _owner_ptr = nullptr;
	double _val = 0;
};

}  // namespace mppi
