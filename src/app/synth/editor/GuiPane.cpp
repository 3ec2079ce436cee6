/*
 * Instantiates the first edition's centre pane manager here, as the header's extern template
 * declaration requires.
 */
#include "synth/editor/GuiPane.h"

#include "synth/editor/GuiPaneTpl.hpp"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiLayout.h"

template class GuiPaneTpl<GuiPaneEdition1>;
