/*
 * Fixes the effect pane template's part types for this edition; the extern declaration spares
 * including files the implicit instantiation of its non-inline members.
 */
#pragma once

#include "synth/GuiPaneEffectBand.h"
#include "synth/GuiPaneEffectGlob.h"
#include "synth/GuiPaneEffectTpl.h"
#include "synth/GuiPaneMixPath.h"
#include "synth/GuiPart.h"

class GuiPaneLayout;

extern template class GuiPaneEffectTpl<GuiPart, GuiPaneLayout, GuiPaneEffectBand, GuiPaneEffectGlob, GuiPaneMixPath>;

// The first edition's effect pane.
class GuiPaneEffect
:	public GuiPaneEffectTpl<GuiPart, GuiPaneLayout, GuiPaneEffectBand, GuiPaneEffectGlob, GuiPaneMixPath>
{
};
