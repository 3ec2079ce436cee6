/*
 * Upward message that names the handler giving up the mouse, with or without a position to put the
 * pointer at. The constructor used decides which.
 */
#pragma once

#include "pengui/Coord2D.h"
#include "pengui/MessageUp.h"
#include "pengui/MouseMessage.h"

namespace pengui
{

class MessageHandlerInterface;

// Ends the capture; the new position is where a held cursor reappears.
class MouseRelease : public MessageUp, public MouseMessage
{
public:
	explicit MouseRelease(MessageHandlerInterface& target) : _target(target) {}
	MouseRelease(MessageHandlerInterface& target, Coord2D const& new_pos)
	:	_target(target), _new_pos(new_pos), _has_new_pos_flag(true) {}

	MessageHandlerInterface& get_target() const { return _target; }
	// Has a meaning when has_new_pos() is true; otherwise it is just a default-constructed
	// Coord2D.
	Coord2D const& get_new_pos() const { return _new_pos; }
	bool has_new_pos() const { return _has_new_pos_flag; }

private:
	MessageHandlerInterface& _target;
	Coord2D _new_pos;
	bool _has_new_pos_flag = false;
};

}  // namespace pengui
