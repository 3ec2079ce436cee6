/*
 * Instantiates the fader bundle once, for all users of the header.
 */
#include "synth/JxvFaderBundle.h"

#include "mppi/CtrlBundle.hpp"

template class mppi::CtrlBundle<pengui::Fader, JxvMainParamMgr, mppi::MainParamCtrlListener>;
