#pragma once

#include "mppi/editor/CtrlBundle.h"
#include "pengui/Knob.h"
#include "synth/panels/CutoffCtrlListener.h"
#include "synth/panels/JxvMainParamMgr.h"

// The control, listener and manager of a filter cutoff knob, which snaps
// to notes while frequencies are shown as notes.
using JxvCutoffKnobBundle = mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, CutoffCtrlListener>;

extern template class mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, CutoffCtrlListener>;
