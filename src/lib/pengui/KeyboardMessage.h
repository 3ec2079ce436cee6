#pragma once

namespace pengui
{

// Category tag, tested independently of the message's direction.
class KeyboardMessage
{
public:
	KeyboardMessage() = default;
	KeyboardMessage(KeyboardMessage const&) = default;
	KeyboardMessage& operator=(KeyboardMessage const&) = default;
	virtual ~KeyboardMessage() = default;
};

}  // namespace pengui
