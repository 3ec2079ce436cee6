/*
 * Holds the explicit instantiations that the header's extern template declarations tell other
 * units to link against.
 */
#include "mppi/editor/TimeNListenerAdsrTime.h"

namespace mppi
{

template class TimeNotchListenerBase<ModParamCtrlListener, ParamModTimeBase<TimeUnit::BasicUnitType_BEAT>>;
template class TimeNListenerTpl<ModParamMgr, ModParamCtrlListener, ParamModTimeBase<TimeUnit::BasicUnitType_BEAT>>;

}  // namespace mppi
