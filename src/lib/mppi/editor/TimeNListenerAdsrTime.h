#pragma once

#include "mppi/editor/ModParamCtrlListener.h"
#include "mppi/editor/ModParamMgr.h"
#include "mppi/modulation/ParamModTimeBase.h"
#include "mppi/editor/TimeNListenerTpl.h"

namespace mppi
{

// The attack, decay, sustain-time and release knobs of a main parameter's
// envelope panel: beat values are placed with the envelope times' own scale.
using TimeNListenerAdsrTime =
	TimeNListenerTpl<ModParamMgr, ModParamCtrlListener, ParamModTimeBase<TimeUnit::BasicUnitType_BEAT>>;

extern template class TimeNotchListenerBase<ModParamCtrlListener, ParamModTimeBase<TimeUnit::BasicUnitType_BEAT>>;
extern template class TimeNListenerTpl<ModParamMgr, ModParamCtrlListener, ParamModTimeBase<TimeUnit::BasicUnitType_BEAT>>;

}  // namespace mppi
