/*
 * Takes hidden-parameter changes for the editor and shows them on its meta controls. On the editor
 * thread a change is written to the outbox and shown at once; from another thread it is only
 * posted, and waits until show_pending collects it. Parameter references and the count come from
 * the hub.
 */
#include "mppi/hidden/HPGuiMgr.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/hidden/HPMainMgrInterface.h"
#include "mppi/hidden/HPMetaControlList.h"
#include "mppi/params/ParamOutbox.h"

#include <cmath>

namespace mppi
{

typedef brn::zlog::Debugger Dbg;

// The constructing thread is remembered as the editor thread, so the object must be built there.
HPGuiMgr::HPGuiMgr(HPMainMgrInterface& hub, HPMetaControlList& meta_list, ParamOutbox& outbox)
:	_hub(hub)
,	_meta_list(meta_list)
,	_editor_thread(std::this_thread::get_id())
,	_outbox(outbox)
{
}

void HPGuiMgr::set_param(int index, float norm_val)
{
	// The limit is the number of controls, not the hub's parameter count, since the index goes
	// straight into the control list.
	if (index < 0 || index >= int(_meta_list.size()))
	{
		if (std::this_thread::get_id() == _editor_thread)
		{
			BRN_ZLOG(Dbg::Level_WARNING, "HPGuiMgr: hidden parameter %1% has no control", index);
		}
		return;
	}
	// NaN is dropped before it can reach the outbox or a control.
	if (std::isnan(norm_val))
	{
		return;
	}
	if (std::this_thread::get_id() == _editor_thread)
	{
		_outbox.overwrite(index, norm_val, 0);
		show(index, norm_val);
		return;
	}
	_outbox.post(index, norm_val, 0);
}

// The box may hold more parameters than the editor shows.
void HPGuiMgr::show_pending()
{
	int const nbr = int(_meta_list.size());
	_outbox.collect([this, nbr] (int index, float norm_val, int /*priority*/) {
		if (index < nbr)
		{
			show(index, norm_val);
		}
	});
}

void HPGuiMgr::show(int index, float norm_val)
{
	_meta_list[size_t(index)].set_param(double(norm_val), 0);
}

int HPGuiMgr::get_nbr_param() const
{
	return _hub.get_nbr_param();
}

NormalizedParamInterface& HPGuiMgr::use_param_ref(int index)
{
	return _hub.use_param_ref(index);
}

const NormalizedParamInterface& HPGuiMgr::use_param_ref(int index) const
{
	return _hub.use_param_ref(index);
}

}  // namespace mppi
