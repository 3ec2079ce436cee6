#pragma once

#include "pengui/MessageDown.h"
#include "pengui/TimerMessage.h"

namespace pengui
{

// One tick of a repeating timer, sent straight to the handler that asked.
class Notify : public MessageDown, public TimerMessage
{
public:
	Notify(Rect const& dest, int id, double time_stamp)
	:	MessageDown(dest), _id(id), _time_stamp(time_stamp) {}
	Notify(int id, double time_stamp) : Notify(Rect(0, 0, 0, 0), id, time_stamp) {}

	int get_id() const { return _id; }
	double get_time_stamp() const { return _time_stamp; }

private:
	int _id;
	double _time_stamp;
};

}  // namespace pengui
