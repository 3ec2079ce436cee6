#pragma once

namespace pengui
{

class MessageInterface;

// Status: 0 handled or nothing to do, -1 no route or kind not taken, any
// other non-zero value stops a router that walks several recipients.
class MessageHandlerInterface
{
public:
	virtual ~MessageHandlerInterface() = default;
	virtual int send_message(MessageInterface& msg) = 0;
};

}  // namespace pengui
