#pragma once

namespace pengui
{

class MenuItem;

// The action of one menu item; not owned by the item.
class MenuListenerInterface
{
public:
	MenuListenerInterface() = default;
	MenuListenerInterface(MenuListenerInterface const& other) = default;
	MenuListenerInterface& operator=(MenuListenerInterface const& other) = default;
	virtual ~MenuListenerInterface() = default;

	void set_item(MenuItem& item) { _item_ptr = &item; }
	MenuItem* use_item() const { return _item_ptr; }
	void act() { do_act(); }

private:
	virtual void do_act() = 0;

	MenuItem* _item_ptr = nullptr;
};

}  // namespace pengui
