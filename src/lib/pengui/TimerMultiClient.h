#pragma once

#include "pengui/MessageHandlerInterface.h"

#include <vector>

namespace pengui
{

// One repeating timer fanned out to several clients (not owned), told in
// ascending order of their addresses. Clients may be added or removed while
// a message is being forwarded: one removed meanwhile is not told any more,
// one added meanwhile is told from the next message on.
class TimerMultiClient : public MessageHandlerInterface
{
public:
	TimerMultiClient() = default;
	TimerMultiClient(TimerMultiClient const&) = delete;
	TimerMultiClient& operator=(TimerMultiClient const&) = delete;
	~TimerMultiClient() override;

	int send_message(MessageInterface& msg) override;

	void add_client(MessageHandlerInterface& client);
	void remove_client(MessageHandlerInterface& client);
	void clear_list();

	// host: the window, or any node whose upward messages reach it.
	// Answers the host's answer; a refusal keeps the previous id.
	int start(double period_s, MessageHandlerInterface& host);
	void stop();
	int get_timer_id() const { return _timer_id; }

private:
	void settle();

	// Sorted; while a message is forwarded, removed clients leave a null
	// and added ones wait aside, so that a tick allocates nothing.
	std::vector<MessageHandlerInterface*> _client_arr;
	std::vector<MessageHandlerInterface*> _added_arr;
	int _walk_depth = 0;
	int _timer_id = -1;
	MessageHandlerInterface* _host_ptr = nullptr;
};

}  // namespace pengui
