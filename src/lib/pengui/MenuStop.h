#pragma once

#include "pengui/MessageUp.h"

namespace pengui
{

// Asks that an open pop-up menu be closed.
class MenuStop : public MessageUp
{
};

}  // namespace pengui
