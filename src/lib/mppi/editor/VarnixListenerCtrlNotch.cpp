/*
 * Finds the unit box through the parameter manager, and holds the explicit instantiations for the
 * morph-time knob.
 */
#include "mppi/editor/VarnixListenerCtrlNotch.h"

#include "mppi/varnix/VarnixParamMgr.h"

namespace mppi
{

// Both bases are virtual, so these initialisers count only when this is the most derived class; a
// class derived from it must construct them itself.
template <class LT, class NT>
VarnixListenerCtrlNotch<LT, NT>::VarnixListenerCtrlNotch(const double table_ptr[], long len)
:	LT()
,	TimeNotchListenerBase<LT, NT>(table_ptr, len)
{
}

template <class LT, class NT>
pengui::TextBox* VarnixListenerCtrlNotch<LT, NT>::do_use_unit_text_box()
{
	VarnixParamMgr* const mgr_ptr = this->use_param_mgr();
	return (mgr_ptr != nullptr) ? mgr_ptr->use_tb_unit_ptr() : nullptr;
}

template class TimeNotchListenerBase<VarnixListenerCtrl, ParamMKbdTime<TimeUnit::BasicUnitType_BEAT>>;
template class VarnixListenerCtrlNotch<VarnixListenerCtrl, ParamMKbdTime<TimeUnit::BasicUnitType_BEAT>>;

}  // namespace mppi
