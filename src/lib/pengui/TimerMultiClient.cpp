/*
 * Forwards each message to a sorted list of clients and keeps that list steady meanwhile.
 * Additions wait in _added_arr and removals leave a null in _client_arr, until settle merges both
 * once no walk is running. start asks a host for the timer and stop clears it; the destructor
 * calls stop, so the host must still exist then.
 */
#include "pengui/TimerMultiClient.h"

#include "pengui/ClearTimer.h"
#include "pengui/SetTimer.h"

#include <algorithm>
#include <functional>

namespace pengui
{

TimerMultiClient::~TimerMultiClient()
{
	stop();
}

int TimerMultiClient::send_message(MessageInterface& msg)
{
	// A depth rather than a flag: a client may trigger another forwarding from its own handler,
	// and only the outermost walk may change the array.
	++_walk_depth;
	// By index: the array keeps its size while a walk runs.
	for (std::size_t i = 0; i < _client_arr.size(); ++i)
	{
		if (MessageHandlerInterface* const client_ptr = _client_arr[i])
		{
			client_ptr->send_message(msg);
		}
	}
	--_walk_depth;
	settle();
	return 0;
}

void TimerMultiClient::add_client(MessageHandlerInterface& client)
{
	// A client removed during a walk has left a null, so it is not found here and can be added
	// again at once.
	if (   std::find(_client_arr.begin(), _client_arr.end(), &client) != _client_arr.end()
	    || std::find(_added_arr.begin(), _added_arr.end(), &client) != _added_arr.end())
	{
		return;
	}
	_added_arr.push_back(&client);
	settle();
}

void TimerMultiClient::remove_client(MessageHandlerInterface& client)
{
	_added_arr.erase(std::remove(_added_arr.begin(), _added_arr.end(), &client), _added_arr.end());
	auto const it = std::find(_client_arr.begin(), _client_arr.end(), &client);
	if (it != _client_arr.end())
	{
		*it = nullptr;
	}
	settle();
}

void TimerMultiClient::clear_list()
{
	// Nulled rather than erased, because a walk may be indexing the array.
	std::fill(_client_arr.begin(), _client_arr.end(), nullptr);
	_added_arr.clear();
	settle();
}

// Outside a walk: the nulls go and the added clients take their places.
void TimerMultiClient::settle()
{
	if (_walk_depth > 0)
	{
		return;
	}
	// The nulls must go first, since the binary search below relies on a sorted array.
	_client_arr.erase(std::remove(_client_arr.begin(), _client_arr.end(), nullptr), _client_arr.end());
	for (MessageHandlerInterface* const client_ptr : _added_arr)
	{
		// std::less orders unrelated pointers consistently, which the plain < operator does not
		// guarantee.
		auto const it = std::lower_bound(_client_arr.begin(), _client_arr.end(), client_ptr,
		                                 std::less<MessageHandlerInterface*>());
		_client_arr.insert(it, client_ptr);
	}
	_added_arr.clear();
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
	// A second stop, such as the destructor's, then sends nothing.
	_timer_id = -1;
}

}  // namespace pengui
