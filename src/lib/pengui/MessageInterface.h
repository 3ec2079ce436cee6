#pragma once

namespace pengui
{

// Root of every message; handlers tell kinds apart by their dynamic type.
class MessageInterface
{
public:
	MessageInterface() = default;
	MessageInterface(MessageInterface const&) = default;
	MessageInterface& operator=(MessageInterface const&) = default;
	virtual ~MessageInterface() = default;
};

}  // namespace pengui
