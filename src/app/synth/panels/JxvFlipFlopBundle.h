#pragma once

#include "mppi/editor/CtrlBundle.h"
#include "mppi/editor/MainParamCtrlListener.h"
#include "pengui/FlipFlop.h"
#include "synth/panels/JxvMainParamMgr.h"

// The control, listener and manager of a two-state button of a main sound parameter.
using JxvFlipFlopBundle = mppi::CtrlBundle<pengui::FlipFlop, JxvMainParamMgr, mppi::MainParamCtrlListener>;

extern template class mppi::CtrlBundle<pengui::FlipFlop, JxvMainParamMgr, mppi::MainParamCtrlListener>;
