/*
 * Instantiates the switch bundle here, so including files need not.
 */
#include "synth/JxvSwitchBundle.h"

#include "mppi/CtrlBundle.hpp"

template class mppi::CtrlBundle<pengui::Switch, JxvMainParamMgr, mppi::MainParamCtrlListener>;
