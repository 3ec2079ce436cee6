/*
 * Instantiates the cutoff knob bundle once, as the header's extern declaration requires.
 */
#include "synth/JxvCutoffKnobBundle.h"

#include "mppi/CtrlBundle.hpp"

template class mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, CutoffCtrlListener>;
