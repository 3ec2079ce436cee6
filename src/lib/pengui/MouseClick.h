/*
 * Carries one button change down to a destination area, with its position and keys. The values are
 * set at construction and read through getters.
 */
#pragma once

#include "pengui/MessageDown.h"
#include "pengui/MouseMessage.h"

namespace pengui
{

// A press or release; the double-click field is 1 on the second press.
class MouseClick : public MessageDown, public MouseMessage
{
public:
	MouseClick(Rect const& dest, Coord2D const& pos, MouseState state, AltKeys alt_keys,
	           MouseState dbl_click)
	:	MessageDown(dest), _pos(pos), _state(state), _alt_keys(alt_keys), _dbl_click(dbl_click) {}
	MouseClick(MouseClick const&) = default;
	MouseClick& operator=(MouseClick const&) = default;

	Coord2D const& get_pos() const { return _pos; }
	MouseState get_state() const { return _state; }
	AltKeys get_alt_keys() const { return _alt_keys; }
	MouseState get_dbl_click() const { return _dbl_click; }

private:
	Coord2D _pos;
	MouseState _state;
	AltKeys _alt_keys;
	// Has the button type, so its value 1 equals MouseState_LEFT whichever button _state holds.
	MouseState _dbl_click;
};

}  // namespace pengui
