#pragma once

#include "pengui/MessageDown.h"
#include "pengui/MouseMessage.h"

namespace pengui
{

// Sent straight to a handler whose capture ended.
class MouseCaptureLost : public MessageDown, public MouseMessage
{
public:
	explicit MouseCaptureLost(Rect const& dest) : MessageDown(dest) {}
};

}  // namespace pengui
