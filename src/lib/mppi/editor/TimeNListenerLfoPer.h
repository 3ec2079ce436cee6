#pragma once

#include "mppi/editor/ModParamCtrlListener.h"
#include "mppi/editor/ModParamMgr.h"
#include "mppi/editor/TimeNListenerTpl.h"
#include "mppi/editor/TimeNListenerTplNaturalizerDefault.h"

namespace mppi
{

// The LFO period knob of a main parameter's LFO panel. Its table starts
// above 0 beats, so no naturalizer is needed.
using TimeNListenerLfoPer = TimeNListenerTpl<ModParamMgr, ModParamCtrlListener, TimeNListenerTplNaturalizerDefault>;

extern template class TimeNotchListenerBase<ModParamCtrlListener, TimeNListenerTplNaturalizerDefault>;
extern template class TimeNListenerTpl<ModParamMgr, ModParamCtrlListener, TimeNListenerTplNaturalizerDefault>;

}  // namespace mppi
