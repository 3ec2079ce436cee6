/*
 * Explicitly instantiates the pane manager template for GuiPaneEdition1.
 */
#include "synth/GuiPane.h"

#include "synth/GuiPaneTpl.hpp"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiLayout.h"

template class GuiPaneTpl<GuiPaneEdition1>;
