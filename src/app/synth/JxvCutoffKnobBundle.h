#pragma once

#include "mppi/CtrlBundle.h"
#include "pengui/Knob.h"
#include "synth/CutoffCtrlListener.h"
#include "synth/JxvMainParamMgr.h"

// The control, listener and manager of a filter cutoff knob, which snaps
// to notes while frequencies are shown as notes.
using JxvCutoffKnobBundle = mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, CutoffCtrlListener>;

extern template class mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, CutoffCtrlListener>;
