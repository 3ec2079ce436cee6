#include "synth/editor/GuiPane.h"

#include "synth/editor/GuiPaneTpl.hpp"
#include "synth/editor/JXVarnixGui.h"
#include "synth/editor/JxvGuiLayout.h"

template class GuiPaneTpl<GuiPaneEdition1>;
