/*
 * Stores the manager a listener reports to, once the derived class has accepted it.
 */
#include "mppi/editor/NumParamListenerBase.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"

namespace mppi
{

void NumParamListenerBase::set_mgr(NumParamMgrInterface2& mgr)
{
	if (!do_accepts_mgr(mgr))
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR,
		         "NumParamListenerBase: manager of another class refused for parameter %1%",
		         get_param_index());
		// A refusal also drops a manager accepted earlier.
		_mgr_ptr = nullptr;
		return;
	}
	_mgr_ptr = &mgr;
}

}  // namespace mppi
