/*
 * Gives the knob bundle's template members their single point of instantiation.
 */
#include "synth/panels/JxvKnobBundle.h"

#include "mppi/editor/CtrlBundle.hpp"

template class mppi::CtrlBundle<pengui::Knob, JxvMainParamMgr, mppi::MainParamCtrlListener>;
