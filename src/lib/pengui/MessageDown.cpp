#include "pengui/MessageDown.h"

namespace pengui
{

// Reaches 32000 units from the origin on each side.
Rect const MessageDown::BROADCAST(-32000, -32000, 32000, 32000);

}  // namespace pengui
