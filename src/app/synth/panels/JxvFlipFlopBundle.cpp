/*
 * Holds the one explicit instantiation that the header's extern declaration relies on.
 */
#include "synth/panels/JxvFlipFlopBundle.h"

#include "mppi/editor/CtrlBundle.hpp"

template class mppi::CtrlBundle<pengui::FlipFlop, JxvMainParamMgr, mppi::MainParamCtrlListener>;
