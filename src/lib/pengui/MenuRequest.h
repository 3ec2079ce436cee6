#pragma once

#include "pengui/Coord2D.h"
#include "pengui/MessageUp.h"
#include "pengui/Rect.h"

namespace pengui
{

class MenuList;

// Pops the menu list up at pos (window coordinates). The first control
// that passes the request on anchors it to its hit box, so that a platform
// menu can open at the control that asked rather than at pos.
class MenuRequest : public MessageUp
{
public:
	MenuRequest(MenuList& menu_data, Coord2D pos) : _menu_data(menu_data), _pos(pos) {}

	MenuList& use_menu_data() const { return _menu_data; }
	Coord2D const& get_pos() const { return _pos; }
	void set_pos(Coord2D pos) { _pos = pos; }

	// zone: window coordinates. A request keeps its first anchor.
	void anchor_once(Rect const& zone)
	{
		if (!_anchor_flag)
		{
			_anchor = zone;
			_anchor_flag = true;
		}
	}
	bool has_anchor() const { return _anchor_flag; }
	Rect const& get_anchor() const { return _anchor; }

private:
	MenuList& _menu_data;
	Coord2D _pos;
	Rect _anchor;
	bool _anchor_flag = false;
};

}  // namespace pengui
