/*
 * Compiles the template's members here, matching the header's extern declaration.
 */
#include "synth/panels/JxvCutoffKnobBundle.h"

#include "mppi/editor/CtrlBundle.hpp"

template class mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, CutoffCtrlListener>;
