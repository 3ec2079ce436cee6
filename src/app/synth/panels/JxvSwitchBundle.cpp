/*
 * Instantiates the switch bundle once, so includers need only its declaration.
 */
#include "synth/panels/JxvSwitchBundle.h"

#include "mppi/editor/CtrlBundle.hpp"

template class mppi::CtrlBundle<pengui::Switch, JxvMainParamMgr, mppi::MainParamCtrlListener>;
