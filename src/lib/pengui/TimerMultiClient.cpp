#include "pengui/TimerMultiClient.h"

#include "pengui/ClearTimer.h"
#include "pengui/SetTimer.h"

namespace pengui
{

TimerMultiClient::~TimerMultiClient()
{
	stop();
}

int TimerMultiClient::send_message(MessageInterface& msg)
{
	// Walk a copy; a client removed meanwhile is not told any more.
	std::set<MessageHandlerInterface*> const client_set = _client_set;
	for (auto* client_ptr : client_set)
	{
		if (_client_set.count(client_ptr) != 0)
		{
			client_ptr->send_message(msg);
		}
	}
	return 0;
}

int TimerMultiClient::start(double period_s, MessageHandlerInterface& host)
{
	_host_ptr = &host;
	int id = -1;
	SetTimer msg(*this, float(period_s), id);
	int const ret = host.send_message(msg);
	if (ret == 0)
	{
		_timer_id = id;
	}
	return ret;
}

void TimerMultiClient::stop()
{
	if (_timer_id < 0 || _host_ptr == nullptr)
	{
		return;
	}
	ClearTimer msg(_timer_id);
	_host_ptr->send_message(msg);
	_timer_id = -1;
}

}  // namespace pengui
