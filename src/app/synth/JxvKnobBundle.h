#pragma once

#include "mppi/CtrlBundle.h"
#include "mppi/MainParamCtrlListener.h"
#include "pengui/Knob.h"
#include "synth/JxvMainParamMgr.h"

// The control, listener and manager of a knob of a main sound parameter.
using JxvKnobBundle = mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, mppi::MainParamCtrlListener>;

extern template class mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, mppi::MainParamCtrlListener>;
