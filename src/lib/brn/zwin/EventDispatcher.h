#pragma once

namespace brn::zwin
{

class Event;
class EventTypeCounter;

// What a frame delivers its events to. The frame only refers to it.
class EventDispatcher
{
public:
	virtual ~EventDispatcher() = default;

	// Adds the counts of the handlers it has.
	virtual void get_cnt(EventTypeCounter& cnt) = 0;
	virtual void dispatch(Event& event) = 0;
};

}  // namespace brn::zwin
