#pragma once

#include "pengui/MessageHandlerInterface.h"

#include <set>

namespace pengui
{

// One repeating timer fanned out to several clients (not owned).
// Clients may be added or removed while a message is being forwarded.
class TimerMultiClient : public MessageHandlerInterface
{
public:
	TimerMultiClient() = default;
	TimerMultiClient(TimerMultiClient const&) = delete;
	TimerMultiClient& operator=(TimerMultiClient const&) = delete;
	~TimerMultiClient() override;

	int send_message(MessageInterface& msg) override;

	void add_client(MessageHandlerInterface& client) { _client_set.insert(&client); }
	void remove_client(MessageHandlerInterface& client) { _client_set.erase(&client); }
	void clear_list() { _client_set.clear(); }

	// host: the window, or any node whose upward messages reach it.
	// Answers the host's answer; a refusal keeps the previous id.
	int start(double period_s, MessageHandlerInterface& host);
	void stop();
	int get_timer_id() const { return _timer_id; }

private:
	std::set<MessageHandlerInterface*> _client_set;
	int _timer_id = -1;
	MessageHandlerInterface* _host_ptr = nullptr;
};

}  // namespace pengui
