/*
 * Routes a value to the meta control at the parameter's index; with 8 entries, indexes -1 and 8
 * are logged and dropped.
 */
#include "mppi/editor/MetaControlList.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"

namespace mppi
{

void MetaControlList::set_param(int index, double norm_val, int priority)
{
	if (index < 0 || size_t(index) >= size())
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_WARNING, "MetaControlList: parameter %1% has no control",
		         index);
		return;
	}
	(*this)[size_t(index)].set_param(norm_val, priority);
}

}  // namespace mppi
