#pragma once

#include "synth/GuiLfo.h"
#include "synth/GuiModTpl.h"
#include "synth/GuiModAdsr.h"

// The modulation area: the LFO and envelope styling services that the
// binding of every modulated parameter uses. Must be initialised before any
// modulated parameter is bound.
class GuiMod : public GuiModTpl<GuiLfo, GuiModAdsr>
{
};
