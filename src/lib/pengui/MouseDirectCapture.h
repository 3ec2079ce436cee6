#pragma once

#include "pengui/MessageUp.h"
#include "pengui/MouseMessage.h"

namespace pengui
{

class ControlInterface;

// The target receives every pointer move, captured or not.
class MouseDirectCapture : public MessageUp, public MouseMessage
{
public:
	explicit MouseDirectCapture(ControlInterface& target) : _target(target) {}

	ControlInterface& get_target() const { return _target; }

private:
	ControlInterface& _target;
};

}  // namespace pengui
