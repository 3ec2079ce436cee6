#pragma once

#include "pengui/SPTreeNodeInterface.h"

namespace pengui
{

// A node of the background tree.
class BackgroundNodeInterface : public virtual SPTreeNodeInterface
{
};

}  // namespace pengui
