#pragma once

#include "synth/panels/GuiLfo.h"
#include "synth/panels/GuiModTpl.h"
#include "synth/panels/GuiModAdsr.h"

// The modulation area: the LFO and envelope styling services that the
// binding of every modulated parameter uses. Must be initialised before any
// modulated parameter is bound.
class GuiMod : public GuiModTpl<GuiLfo, GuiModAdsr>
{
};
