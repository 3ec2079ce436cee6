/*
 * Holds the one instantiation of the effect pane template that the header declares extern.
 */
#include "synth/panels/GuiPaneEffect.h"

#include "synth/panels/GuiPaneEffectTpl.hpp"
#include "synth/editor/GuiPaneLayout.h"

template class GuiPaneEffectTpl<GuiPart, GuiPaneLayout, GuiPaneEffectBand, GuiPaneEffectGlob, GuiPaneMixPath>;
