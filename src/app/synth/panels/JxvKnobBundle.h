#pragma once

#include "mppi/editor/CtrlBundle.h"
#include "mppi/editor/MainParamCtrlListener.h"
#include "pengui/Knob.h"
#include "synth/panels/JxvMainParamMgr.h"

// The control, listener and manager of a knob of a main sound parameter.
using JxvKnobBundle = mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, mppi::MainParamCtrlListener>;

extern template class mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, mppi::MainParamCtrlListener>;
