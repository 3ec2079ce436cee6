#pragma once

#include "pengui/MessageUp.h"
#include "pengui/TimerMessage.h"

#include <atomic>

namespace pengui
{

class MessageHandlerInterface;

// Asks for a repeating timer; the id is drawn and written to the caller's
// int at construction, so the caller knows it even when sending fails.
class SetTimer : public MessageUp, public TimerMessage
{
public:
	// Process-wide; ids start at 1 and are never reused. The editors of
	// several plug-in instances draw them from their own threads.
	class TimerIdGenerator
	{
	public:
		static TimerIdGenerator& get_instance();
		int get_id() { return _counter.fetch_add(1, std::memory_order_relaxed) + 1; }

	private:
		static TimerIdGenerator _instance;
		std::atomic<int> _counter { 0 };
	};

	SetTimer(MessageHandlerInterface& target, float delay_s, int& id);

	MessageHandlerInterface& get_target() const { return _target; }
	float get_delay() const { return _delay_s; }
	int get_id() const { return _id; }

private:
	MessageHandlerInterface& _target;
	float _delay_s;
	int _id;
};

}  // namespace pengui
