#pragma once

#include "mppi/CtrlBundle.h"
#include "mppi/MainParamCtrlListener.h"
#include "pengui/Fader.h"
#include "synth/JxvMainParamMgr.h"

// The control, listener and manager of a fader of a main sound parameter.
using JxvFaderBundle = mppi::CtrlBundle<pengui::Fader, JxvMainParamMgr, mppi::MainParamCtrlListener>;

extern template class mppi::CtrlBundle<pengui::Fader, JxvMainParamMgr, mppi::MainParamCtrlListener>;
