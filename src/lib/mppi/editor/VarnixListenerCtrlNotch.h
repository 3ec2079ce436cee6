#pragma once

#include "mppi/varnix/ParamMKbdTime.h"
#include "mppi/editor/TimeNotchListenerBase.h"
#include "mppi/varnix/VarnixListenerCtrl.h"

namespace mppi
{

// The Varnix morph-time knob's listener: notches at musical durations while
// times are in beats; the unit is printed into the setting's unit box.
template <class LT, class NT>
class VarnixListenerCtrlNotch : public virtual TimeNotchListenerBase<LT, NT>
{
public:
	// table_ptr: beat values, kept (not copied) for the listener's life.
	VarnixListenerCtrlNotch(const double table_ptr[], long len);
	~VarnixListenerCtrlNotch() override = default;

private:
	pengui::TextBox* do_use_unit_text_box() override;
};

using VarnixListenerCtrlNotchTime = VarnixListenerCtrlNotch<VarnixListenerCtrl, ParamMKbdTime<TimeUnit::BasicUnitType_BEAT>>;

extern template class TimeNotchListenerBase<VarnixListenerCtrl, ParamMKbdTime<TimeUnit::BasicUnitType_BEAT>>;
extern template class VarnixListenerCtrlNotch<VarnixListenerCtrl, ParamMKbdTime<TimeUnit::BasicUnitType_BEAT>>;

}  // namespace mppi
