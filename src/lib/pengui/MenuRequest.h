#pragma once

#include "pengui/Coord2D.h"
#include "pengui/MessageUp.h"

namespace pengui
{

class MenuList;

// Pops the menu list up at pos (window coordinates).
class MenuRequest : public MessageUp
{
public:
	MenuRequest(MenuList& menu_data, Coord2D pos) : _menu_data(menu_data), _pos(pos) {}

	MenuList& use_menu_data() const { return _menu_data; }
	Coord2D const& get_pos() const { return _pos; }
	void set_pos(Coord2D pos) { _pos = pos; }

private:
	MenuList& _menu_data;
	Coord2D _pos;
};

}  // namespace pengui
