/*
 * Instantiates the two-state button bundle that the header declares extern.
 */
#include "synth/JxvFlipFlopBundle.h"

#include "mppi/CtrlBundle.hpp"

template class mppi::CtrlBundle<pengui::FlipFlop, JxvMainParamMgr, mppi::MainParamCtrlListener>;
