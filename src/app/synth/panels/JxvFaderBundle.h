#pragma once

#include "mppi/editor/CtrlBundle.h"
#include "mppi/editor/MainParamCtrlListener.h"
#include "pengui/Fader.h"
#include "synth/panels/JxvMainParamMgr.h"

// The control, listener and manager of a fader of a main sound parameter.
using JxvFaderBundle = mppi::CtrlBundle<pengui::Fader, JxvMainParamMgr, mppi::MainParamCtrlListener>;

extern template class mppi::CtrlBundle<pengui::Fader, JxvMainParamMgr, mppi::MainParamCtrlListener>;
