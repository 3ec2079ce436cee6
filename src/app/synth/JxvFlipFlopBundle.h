#pragma once

#include "mppi/CtrlBundle.h"
#include "mppi/MainParamCtrlListener.h"
#include "pengui/FlipFlop.h"
#include "synth/JxvMainParamMgr.h"

// The control, listener and manager of a two-state button of a main sound parameter.
using JxvFlipFlopBundle = mppi::CtrlBundle<pengui::FlipFlop, JxvMainParamMgr, mppi::MainParamCtrlListener>;

extern template class mppi::CtrlBundle<pengui::FlipFlop, JxvMainParamMgr, mppi::MainParamCtrlListener>;
