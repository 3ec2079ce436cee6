#pragma once

#include "pengui/MenuListenerInterface.h"

namespace mppi
{

class VarnixListenerChn;

// An item of the Varnix channel menu: choosing it gives its value to the
// menu's owner.
class VarnixListenerChnMenu : public pengui::MenuListenerInterface
{
public:
	VarnixListenerChnMenu() = default;
	~VarnixListenerChnMenu() override = default;

	void init(VarnixListenerChn& owner, double val);
	VarnixListenerChn* use_owner() const { return _owner_ptr; }
	double get_val() const { return _val; }

private:
	void do_act() override;

	VarnixListenerChn* _owner_ptr = nullptr;
	double _val = 0;
};

}  // namespace mppi
