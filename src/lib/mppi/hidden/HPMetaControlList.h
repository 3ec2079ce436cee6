#pragma once

#include "basic/DynArray.h"
#include "mppi/hidden/HPMetaControl.h"

namespace mppi
{

// One meta control per hidden-parameter index, owned by the editor.
class HPMetaControlList : public basic::DynArray<HPMetaControl>
{
};

}  // namespace mppi
