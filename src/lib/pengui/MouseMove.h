#pragma once

#include "pengui/MessageDown.h"
#include "pengui/MouseMessage.h"

namespace pengui
{

// Window coordinates, or the movement since the last message under a
// relative capture.
class MouseMove : public MessageDown, public MouseMessage
{
public:
	MouseMove(Rect const& dest, Coord2D const& pos) : MessageDown(dest), _pos(pos) {}

	Coord2D const& get_pos() const { return _pos; }

private:
	Coord2D _pos;
};

}  // namespace pengui
