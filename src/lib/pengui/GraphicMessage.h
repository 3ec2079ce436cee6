#pragma once

namespace pengui
{

// Category tag, tested independently of the message's direction.
class GraphicMessage
{
public:
	GraphicMessage() = default;
	GraphicMessage(GraphicMessage const&) = default;
	GraphicMessage& operator=(GraphicMessage const&) = default;
	virtual ~GraphicMessage() = default;
};

}  // namespace pengui
