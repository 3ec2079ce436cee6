#pragma once

#include "synth/editor/GuiConstants.h"
#include "synth/browser/GuiPaneBrowser.h"
#include "synth/editor/GuiPaneLayout.h"
#include "synth/editor/GuiPaneTpl.h"
#include "synth/panels/GuiPart.h"

#include <cstdint>

// The first edition's parts of its centre pane manager.
struct GuiPaneEdition1
{
	typedef GuiPart Part;
	typedef JxvGuiHostInterface Root;
	typedef GuiPaneLayout Layout;
	typedef GuiPaneBrowser Browser;
	static constexpr int CENTRE_CGS = 3;
	static constexpr std::int32_t CG_H_BROWSER_PANE = GuiConstants::CG_H_BROWSER_PANE;
	static constexpr char const* FIRST_BKG_PIC_NAME = "bkg_62";
};

extern template class GuiPaneTpl<GuiPaneEdition1>;

// The centre pane manager: the browser's tree goes into the window's
// control-group split 3.
class GuiPane : public GuiPaneTpl<GuiPaneEdition1>
{
};
