/*
 * Passes each accepted change to the DSP manager first, then to the editor by a route that depends
 * on the calling thread. Parameter access and the count come straight from the DSP manager.
 */
#include "mppi/hidden/HPMainMgr.h"

#include "mppi/hidden/HPDspMgrInterface.h"
#include "mppi/hidden/HPGuiMgrInterface.h"

namespace mppi
{

NormalizedParamInterface& HPMainMgr::use_param_ref(int index)
{
	return _dsp_mgr_ptr->use_param_ref(index);
}

const NormalizedParamInterface& HPMainMgr::use_param_ref(int index) const
{
	return _dsp_mgr_ptr->use_param_ref(index);
}

void HPMainMgr::set_param(int index, float norm_val)
{
	// Indices come from editors and stored programs; the registry trusts them.
	if (index < 0 || index >= _dsp_mgr_ptr->get_nbr_param())
	{
		return;
	}
	_dsp_mgr_ptr->set_param(index, norm_val);
	if (!_gui_outbox.is_editor_thread())
	{
		_gui_outbox.post(index, norm_val, 0);
	}
	else if (_gui_mgr_ptr != nullptr)
	{
		_gui_mgr_ptr->set_param(index, norm_val);
	}
}

void HPMainMgr::set_gui_mgr(HPGuiMgrInterface& mgr)
{
	_gui_mgr_ptr = &mgr;
	_gui_outbox.open((_dsp_mgr_ptr != nullptr) ? _dsp_mgr_ptr->get_nbr_param() : 0);
}

void HPMainMgr::clear_gui_mgr()
{
	// Undoes set_gui_mgr() in reverse order: the box closes while the manager is still linked, and
	// the pointer goes last.
	_gui_outbox.close();
	_gui_mgr_ptr = nullptr;
}

int HPMainMgr::get_nbr_param() const
{
	return _dsp_mgr_ptr->get_nbr_param();
}

}  // namespace mppi
