#pragma once

#include "pengui/MessageDown.h"

namespace pengui
{

// Sent to both roots when the window closes, before they are hidden.
class Disconnecting : public MessageDown
{
public:
	Disconnecting() : MessageDown(BROADCAST) {}
};

}  // namespace pengui
