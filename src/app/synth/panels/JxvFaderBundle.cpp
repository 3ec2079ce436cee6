/*
 * Compiles the fader bundle's template members for the includers of its header.
 */
#include "synth/panels/JxvFaderBundle.h"

#include "mppi/editor/CtrlBundle.hpp"

template class mppi::CtrlBundle<pengui::Fader, JxvMainParamMgr, mppi::MainParamCtrlListener>;
