#pragma once

#include "mppi/ModParamCtrlListener.h"
#include "mppi/ModParamMgr.h"
#include "mppi/ParamModTimeBase.h"
#include "mppi/TimeNListenerTpl.h"

namespace mppi
{

// The attack, decay, sustain-time and release knobs of a main parameter's
// envelope panel: beat values are placed with the envelope times' own scale.
using TimeNListenerAdsrTime =
	TimeNListenerTpl<ModParamMgr, ModParamCtrlListener, ParamModTimeBase<TimeUnit::BasicUnitType_BEAT>>;

extern template class TimeNotchListenerBase<ModParamCtrlListener, ParamModTimeBase<TimeUnit::BasicUnitType_BEAT>>;
extern template class TimeNListenerTpl<ModParamMgr, ModParamCtrlListener, ParamModTimeBase<TimeUnit::BasicUnitType_BEAT>>;

}  // namespace mppi
