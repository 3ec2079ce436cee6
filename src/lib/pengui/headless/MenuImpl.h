#pragma once

#include "pengui/Coord2D.h"
#include "pengui/Menu.h"
#include "pengui/PopupMenu.h"
#include "pengui/Rect.h"

#include <functional>
#include <memory>

namespace pengui::headless
{

// Pop-up menus without a display: the shown menu is a model that the
// chooser (a test, or a display back end) picks an entry tag from.
class MenuImpl : public Menu
{
public:
	// Answers the chosen entry's tag, or 0 for no choice.
	typedef std::function<int(PopupMenu const& menu, Coord2D const& pos)> Chooser;

	void set_chooser(Chooser chooser) { _chooser = std::move(chooser); }
	// The menu being shown, null outside begin and stop.
	PopupMenu const* use_popup() const { return _popup_ptr.get(); }
	// The zone of the control that asked for the menu being shown (window
	// coordinates); null when none did or no menu shows.
	Rect const* use_anchor() const { return (_popup_ptr && _anchor_flag) ? &_anchor : nullptr; }

	// Calls the listener of the item with this id; other ids do nothing.
	void action(int id);

private:
	int do_begin(MenuRequest const& req) override;
	int do_stop() override;

	Chooser _chooser;
	std::unique_ptr<PopupMenu> _popup_ptr;
	Rect _anchor;
	bool _anchor_flag = false;
};

}  // namespace pengui::headless
