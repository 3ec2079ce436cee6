#pragma once

#include "pengui/MessageUp.h"
#include "pengui/MouseMessage.h"

namespace pengui
{

class MessageHandlerInterface;

// Asks that every mouse message go to the target until released.
class MouseCapture : public MessageUp, public MouseMessage
{
public:
	enum TrackingType
	{
		TrackingType_PLAIN = 0,
		TrackingType_HIDDEN = 1,
		TrackingType_RELATIVE = 2   // hidden and held: positions are deltas
	};

	MouseCapture(MessageHandlerInterface& target, TrackingType type)
	:	_target(target), _type(type) {}

	MessageHandlerInterface& get_target() const { return _target; }
	TrackingType get_tracking_type() const { return _type; }

private:
	MessageHandlerInterface& _target;
	TrackingType _type;
};

}  // namespace pengui
