/*
 * Carries one wheel step down to a destination area, with the pointer position, both axes and the
 * modifier keys. A receiver reads it through getters.
 */
#pragma once

#include "pengui/MessageDown.h"
#include "pengui/MouseMessage.h"

namespace pengui
{

// Deltas as the platform reports them, unscaled.
class MouseWheelMove : public MessageDown, public MouseMessage
{
public:
	MouseWheelMove(Rect const& dest, Coord2D const& pos, float delta_x, float delta_y,
	               AltKeys alt_keys)
	:	MessageDown(dest), _pos(pos), _delta_x(delta_x), _delta_y(delta_y), _alt_keys(alt_keys) {}
	MouseWheelMove(MouseWheelMove const&) = default;
	MouseWheelMove& operator=(MouseWheelMove const&) = default;

	Coord2D const& get_pos() const { return _pos; }
	// Kept as float, so fractional steps survive; a receiver that needs whole steps has to
	// accumulate them itself.
	float get_delta_x() const { return _delta_x; }
	float get_delta_y() const { return _delta_y; }
	AltKeys get_alt_keys() const { return _alt_keys; }

private:
	Coord2D _pos;
	float _delta_x;
	float _delta_y;
	AltKeys _alt_keys;
};

}  // namespace pengui
