/*
 * Carries a timer id upwards; a control's default handler passes it to its group.
 */
#pragma once

#include "pengui/MessageUp.h"
#include "pengui/TimerMessage.h"

namespace pengui
{

class ClearTimer : public MessageUp, public TimerMessage
{
public:
	explicit ClearTimer(int id) : _id(id) {}

	int get_id() const { return _id; }

private:
	int _id;
};

}  // namespace pengui
