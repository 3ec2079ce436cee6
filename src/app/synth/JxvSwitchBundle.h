#pragma once

#include "mppi/CtrlBundle.h"
#include "mppi/MainParamCtrlListener.h"
#include "pengui/Switch.h"
#include "synth/JxvMainParamMgr.h"

// The control, listener and manager of a multi-position switch of a main sound parameter.
using JxvSwitchBundle = mppi::CtrlBundle<pengui::Switch, JxvMainParamMgr, mppi::MainParamCtrlListener>;

extern template class mppi::CtrlBundle<pengui::Switch, JxvMainParamMgr, mppi::MainParamCtrlListener>;
