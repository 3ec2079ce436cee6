#pragma once

#include "basic/DynArray.h"
#include "mppi/MetaControl.h"

namespace mppi
{

// One meta control per host parameter, indexed by the parameter index.
// Owned by the editor; listeners and managers only point to it.
class MetaControlList : public basic::DynArray<MetaControl>
{
};

}  // namespace mppi
