#include "mppi/HPGuiMgr.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/HPMainMgrInterface.h"
#include "mppi/HPMetaControlList.h"

#include <cmath>

namespace mppi
{

typedef brn::zlog::Debugger Dbg;

HPGuiMgr::HPGuiMgr(HPMainMgrInterface& hub, HPMetaControlList& meta_list)
:	_hub(hub)
,	_meta_list(meta_list)
,	_editor_thread(std::this_thread::get_id())
,	_nbr_slots(int(meta_list.size()))
,	_slot_arr(new Slot[meta_list.size() > 0 ? meta_list.size() : 1])
	// One free slot more than indices: a full ring cannot happen.
,	_queue(long(meta_list.size()) + 1)
{
}

void HPGuiMgr::set_param(int index, float norm_val)
{
	if (index < 0 || index >= _nbr_slots)
	{
		if (std::this_thread::get_id() == _editor_thread)
		{
			BRN_ZLOG(Dbg::Level_WARNING, "HPGuiMgr: hidden parameter %1% has no control", index);
		}
		return;
	}
	if (std::isnan(norm_val))
	{
		return;
	}
	Slot& slot = _slot_arr[index];
	// Also on the editor's thread: a queued older value must not come back.
	slot._val.store(norm_val, std::memory_order_relaxed);
	if (std::this_thread::get_id() == _editor_thread)
	{
		show(index, norm_val);
		return;
	}
	// Queued once until shown; later values only replace the stored one.
	if (!slot._pending.exchange(true, std::memory_order_acq_rel))
	{
		_queue.push(index);
	}
}

void HPGuiMgr::show_pending()
{
	int index = -1;
	while (_queue.pop(index))
	{
		Slot& slot = _slot_arr[index];
		// Cleared before reading: a value stored after this is queued again.
		slot._pending.exchange(false, std::memory_order_acq_rel);
		show(index, slot._val.load(std::memory_order_relaxed));
	}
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
