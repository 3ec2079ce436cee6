/*
 * Holds the one explicit instantiation that the header's extern template declarations refer to.
 */
#include "jx_lib/TimeNListenerDlyTime.h"

template class mppi::TimeNotchListenerBase<mppi::MainParamCtrlListener, jx_lib::ParamVoiceDlyTime>;
template class mppi::TimeNListenerTpl<mppi::MainParamMgrBase, mppi::MainParamCtrlListener, jx_lib::ParamVoiceDlyTime>;
