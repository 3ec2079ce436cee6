/*
 * Instantiates the effect pane template once with this edition's band, link and routing types, to
 * match the header's extern declaration.
 */
#include "synth/edition2/GuiPaneEffect.h"

#include "synth/panels/GuiPaneEffectTpl.hpp"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"

template class GuiPaneEffectTpl<edition2::GuiPart, edition2::GuiPaneLayout, edition2::GuiPaneEffectBand,
                                edition2::GuiPaneEffectGlob, edition2::GuiPaneMixPath>;
