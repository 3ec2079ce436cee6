#pragma once

namespace pengui
{

class MenuItem;
class MenuList;
class MenuRequest;
class WindowInterface;

// The window's pop-up menu driver; the platform back end shows the list.
class Menu
{
public:
	Menu() = default;
	Menu(Menu const&) = delete;
	Menu& operator=(Menu const&) = delete;
	virtual ~Menu() = default;

	void set_window(WindowInterface& win) { _win_ptr = &win; }
	WindowInterface* use_window() const { return _win_ptr; }
	void set_menu_data(MenuList& list) { _menu_data_ptr = &list; }
	MenuList* use_menu_data() const { return _menu_data_ptr; }

	int begin(MenuRequest const& req) { return do_begin(req); }
	int stop() { return do_stop(); }

	// Depth first, sub-lists before the items that follow them.
	static MenuItem* find_item(MenuList& list, int id);

private:
	virtual int do_begin(MenuRequest const& req) = 0;
	virtual int do_stop() = 0;

	MenuList* _menu_data_ptr = nullptr;
	WindowInterface* _win_ptr = nullptr;
};

}  // namespace pengui
