/*
 * Explicitly instantiates the effect pane template that its header declares extern.
 */
#include "synth/GuiPaneEffect.h"

#include "synth/GuiPaneEffectTpl.hpp"
#include "synth/GuiPaneLayout.h"

template class GuiPaneEffectTpl<GuiPart, GuiPaneLayout, GuiPaneEffectBand, GuiPaneEffectGlob, GuiPaneMixPath>;
