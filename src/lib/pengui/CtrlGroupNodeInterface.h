#pragma once

#include "pengui/SPTreeNodeInterface.h"

namespace pengui
{

// A node of the control tree.
class CtrlGroupNodeInterface : public virtual SPTreeNodeInterface
{
};

}  // namespace pengui
