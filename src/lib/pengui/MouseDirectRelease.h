/*
 * Upward mouse message that names one control by reference; that control must outlive the message.
 */
#pragma once

#include "pengui/MessageUp.h"
#include "pengui/MouseMessage.h"

namespace pengui
{

class ControlInterface;

class MouseDirectRelease : public MessageUp, public MouseMessage
{
public:
	explicit MouseDirectRelease(ControlInterface& target) : _target(target) {}

	ControlInterface& get_target() const { return _target; }

private:
	ControlInterface& _target;
};

}  // namespace pengui
