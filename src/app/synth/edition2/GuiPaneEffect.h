#pragma once

#include "synth/panels/GuiPaneEffectTpl.h"
#include "synth/edition2/GuiPaneEffectBand.h"
#include "synth/edition2/GuiPaneEffectGlob.h"
#include "synth/edition2/GuiPaneMixPath.h"
#include "synth/edition2/GuiPart.h"

extern template class GuiPaneEffectTpl<edition2::GuiPart, edition2::GuiPaneLayout, edition2::GuiPaneEffectBand,
                                       edition2::GuiPaneEffectGlob, edition2::GuiPaneMixPath>;

namespace edition2
{

// This edition's effect pane: the four bands on one another, the links and
// the routing.
class GuiPaneEffect
:	public GuiPaneEffectTpl<GuiPart, GuiPaneLayout, GuiPaneEffectBand, GuiPaneEffectGlob, GuiPaneMixPath>
{
};

} // namespace edition2
