#pragma once

#include "synth/panels/GuiModTpl.h"
#include "synth/edition2/GuiLfo.h"
#include "synth/edition2/GuiModAdsr.h"

namespace edition2
{

// This edition's modulation area: its LFO and envelope styling services.
// Must be initialised before any modulated parameter is bound.
class GuiMod : public GuiModTpl<GuiLfo, GuiModAdsr>
{
};

} // namespace edition2
