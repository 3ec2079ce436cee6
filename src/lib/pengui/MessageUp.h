#pragma once

#include "pengui/MessageInterface.h"

namespace pengui
{

// Climbs from a control or node through the fathers to the window.
class MessageUp : public MessageInterface
{
};

}  // namespace pengui
