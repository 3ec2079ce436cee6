/*
 * Picks the first edition's band, link and mix-path panes for the shared effect pane template; the
 * extern declaration leaves the member code to the instantiation in GuiPaneEffect.cpp.
 */
#pragma once

#include "synth/panels/GuiPaneEffectBand.h"
#include "synth/panels/GuiPaneEffectGlob.h"
#include "synth/panels/GuiPaneEffectTpl.h"
#include "synth/panels/GuiPaneMixPath.h"
#include "synth/panels/GuiPart.h"

class GuiPaneLayout;

extern template class GuiPaneEffectTpl<GuiPart, GuiPaneLayout, GuiPaneEffectBand, GuiPaneEffectGlob, GuiPaneMixPath>;

// The first edition's effect pane.
class GuiPaneEffect
:	public GuiPaneEffectTpl<GuiPart, GuiPaneLayout, GuiPaneEffectBand, GuiPaneEffectGlob, GuiPaneMixPath>
{
};
