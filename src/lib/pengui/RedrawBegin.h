#pragma once

#include "pengui/GraphicMessage.h"
#include "pengui/MessageDown.h"

namespace pengui
{

// The whole zone of a redraw, as destination.
class RedrawBegin : public GraphicMessage, public MessageDown
{
public:
	explicit RedrawBegin(Rect const& zone) : MessageDown(zone) {}
};

}  // namespace pengui
