#pragma once

#include "pengui/MenuNodeInterface.h"

namespace pengui
{

class MenuListenerInterface;

// A choosable entry. Every item, copies included, gets a new id for life:
// the platform menu tags its entries with it.
class MenuItem : public MenuNodeInterface
{
public:
	class MenuIdGenerator
	{
	public:
		static MenuIdGenerator& get_instance();
		int get_id() { return ++_counter; }

	private:
		MenuIdGenerator() = default;
		int _counter = 0;
	};

	MenuItem();
	MenuItem(char const* label, bool disabled_flag, bool checkable_flag, bool checked_flag);
	MenuItem(MenuItem const& other);
	MenuItem& operator=(MenuItem const& other);

	int get_id() const { return _id; }
	bool is_disable() const { return _disabled_flag; }
	void disable(bool flag) { _disabled_flag = flag; }
	bool is_checkable() const { return _checkable_flag; }
	void set_checkable(bool flag) { _checkable_flag = flag; }
	bool is_checked() const { return _checked_flag; }
	void set_check(bool flag) { _checked_flag = flag; }

	void set_listener(MenuListenerInterface& listener);
	MenuListenerInterface* use_listener() const { return _listener_ptr; }

private:
	int _id;
	MenuListenerInterface* _listener_ptr = nullptr;
	bool _disabled_flag = false;
	bool _checkable_flag = true;
	bool _checked_flag = false;
};

}  // namespace pengui
