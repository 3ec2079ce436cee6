#pragma once

namespace pengui
{

// Category tag, tested independently of the message's direction.
class TimerMessage
{
public:
	TimerMessage() = default;
	TimerMessage(TimerMessage const&) = default;
	TimerMessage& operator=(TimerMessage const&) = default;
	virtual ~TimerMessage() = default;
};

}  // namespace pengui
