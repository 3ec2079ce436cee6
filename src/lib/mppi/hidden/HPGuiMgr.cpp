#include "mppi/hidden/HPGuiMgr.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/hidden/HPMainMgrInterface.h"
#include "mppi/hidden/HPMetaControlList.h"

#include <cmath>

namespace mppi
{

typedef brn::zlog::Debugger Dbg;

HPGuiMgr::HPGuiMgr(HPMainMgrInterface& hub, HPMetaControlList& meta_list)
:	_hub(hub)
,	_meta_list(meta_list)
,	_editor_thread(std::this_thread::get_id())
,	_post_box(int(meta_list.size()))
{
}

void HPGuiMgr::set_param(int index, float norm_val)
{
	if (index < 0 || index >= _post_box.get_nbr_param())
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
	if (std::this_thread::get_id() == _editor_thread)
	{
		_post_box.overwrite(index, norm_val, 0);
		show(index, norm_val);
		return;
	}
	_post_box.post(index, norm_val, 0);
}

void HPGuiMgr::show_pending()
{
	_post_box.collect([this] (int index, float norm_val, int /*priority*/) {
		show(index, norm_val);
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
