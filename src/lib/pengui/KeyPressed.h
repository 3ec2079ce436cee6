/*
 * A keyboard message that is routed down by its destination rectangle.
 */
#pragma once

#include "pengui/KeyboardMessage.h"
#include "pengui/MessageDown.h"

namespace pengui
{

class KeyPressed : public KeyboardMessage, public MessageDown
{
public:
	explicit KeyPressed(Rect const& dest) : MessageDown(dest) {}
};

}  // namespace pengui
