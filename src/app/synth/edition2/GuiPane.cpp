/*
 * Instantiates the pane manager template for this edition once, to match the header's extern
 * declaration.
 */
#include "synth/edition2/GuiPane.h"

#include "synth/editor/GuiPaneTpl.hpp"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiLayout.h"

// Stops the build if the number repeated in the header drifts from the layout's.
static_assert(edition2::GuiPaneEdition::CENTRE_CGS == edition2::JxvGuiLayout::CGS_CENTRE);

template class GuiPaneTpl<edition2::GuiPaneEdition>;
