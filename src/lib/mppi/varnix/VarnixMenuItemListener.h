#pragma once

#include "pengui/MenuListenerInterface.h"

namespace mppi
{

// An item of a Varnix settings menu: choosing it gives the value it stands
// for to the menu's owner (of class OT, with menu_set_val(VT)).
template <class OT, class VT>
class VarnixMenuItemListener : public pengui::MenuListenerInterface
{
public:
	VarnixMenuItemListener() = default;
	~VarnixMenuItemListener() override = default;

	void init(OT& owner, VT val)
	{
		_owner_ptr = &owner;
		_val = val;
	}
	OT* use_owner() const { return _owner_ptr; }
	VT get_val() const { return _val; }

private:
	void do_act() override
	{
		if (_owner_ptr != nullptr)
		{
			_owner_ptr->menu_set_val(_val);
		}
	}

	OT* _owner_ptr = nullptr;
	VT _val = 0;
};

}  // namespace mppi
