/*
 * Holds the one set of instantiations behind the header's extern template declarations.
 */
#include "mppi/editor/TimeNListenerLfoPer.h"

namespace mppi
{

template class TimeNotchListenerBase<ModParamCtrlListener, TimeNListenerTplNaturalizerDefault>;
template class TimeNListenerTpl<ModParamMgr, ModParamCtrlListener, TimeNListenerTplNaturalizerDefault>;

}  // namespace mppi
