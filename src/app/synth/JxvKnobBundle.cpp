/*
 * Instantiates the plain knob bundle that its header declares extern.
 */
#include "synth/JxvKnobBundle.h"

#include "mppi/CtrlBundle.hpp"

template class mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, mppi::MainParamCtrlListener>;
