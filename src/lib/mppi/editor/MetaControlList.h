#pragma once

#include "basic/DynArray.h"
#include "mppi/editor/MetaControl.h"

namespace mppi
{

// One meta control per host parameter, indexed by the parameter index.
// Owned by the editor; listeners and managers only point to it.
class MetaControlList : public basic::DynArray<MetaControl>
{
public:
	// What the editor root does with a change the adapter reports: an index
	// the list does not hold is ignored with a log line.
	void set_param(int index, double norm_val, int priority);
};

}  // namespace mppi
