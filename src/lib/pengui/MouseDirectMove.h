#pragma once

#include "pengui/MessageDown.h"
#include "pengui/MouseMessage.h"

namespace pengui
{

// The position is local to the receiving control.
class MouseDirectMove : public MessageDown, public MouseMessage
{
public:
	MouseDirectMove(Rect const& dest, Coord2D const& pos) : MessageDown(dest), _pos(pos) {}

	Coord2D const& get_pos() const { return _pos; }

private:
	Coord2D _pos;
};

}  // namespace pengui
