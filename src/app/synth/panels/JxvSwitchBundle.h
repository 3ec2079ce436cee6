#pragma once

#include "mppi/editor/CtrlBundle.h"
#include "mppi/editor/MainParamCtrlListener.h"
#include "pengui/Switch.h"
#include "synth/panels/JxvMainParamMgr.h"

// The control, listener and manager of a multi-position switch of a main sound parameter.
using JxvSwitchBundle = mppi::CtrlBundle<pengui::Switch, JxvMainParamMgr, mppi::MainParamCtrlListener>;

extern template class mppi::CtrlBundle<pengui::Switch, JxvMainParamMgr, mppi::MainParamCtrlListener>;
