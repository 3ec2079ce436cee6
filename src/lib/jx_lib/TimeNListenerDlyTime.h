#pragma once

#include "jx_lib/ParamVoiceDlyTime.h"
#include "mppi/editor/MainParamCtrlListener.h"
#include "mppi/editor/MainParamMgrBase.h"
#include "mppi/editor/TimeNListenerTpl.h"

namespace jx_lib
{

// The delay-time knob of an effect band: beat values are placed with the
// delay time's own scale.
using TimeNListenerDlyTime = mppi::TimeNListenerTpl<mppi::MainParamMgrBase, mppi::MainParamCtrlListener, ParamVoiceDlyTime>;

}  // namespace jx_lib

extern template class mppi::TimeNotchListenerBase<mppi::MainParamCtrlListener, jx_lib::ParamVoiceDlyTime>;
extern template class mppi::TimeNListenerTpl<mppi::MainParamMgrBase, mppi::MainParamCtrlListener, jx_lib::ParamVoiceDlyTime>;
