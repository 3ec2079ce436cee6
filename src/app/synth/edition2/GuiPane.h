#pragma once

#include "synth/editor/GuiPaneTpl.h"
#include "synth/edition2/GuiPaneBrowser.h"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/GuiPart.h"

#include <cstdint>

namespace edition2
{

// This edition's parts of its centre pane manager.
struct GuiPaneEdition
{
	typedef GuiPart Part;
	typedef JxvGuiHostInterface Root;
	typedef GuiPaneLayout Layout;
	typedef GuiPaneBrowser Browser;
	// JxvGuiLayout::CGS_CENTRE.
	static constexpr int CENTRE_CGS = 5;
	static constexpr std::int32_t CG_H_BROWSER_PANE = 250;
	static constexpr char const* FIRST_BKG_PIC_NAME = "bkg_57";
};

} // namespace edition2

extern template class GuiPaneTpl<edition2::GuiPaneEdition>;

namespace edition2
{

// The centre pane manager: the browser's tree goes into the window layout's
// centre split.
class GuiPane : public GuiPaneTpl<GuiPaneEdition>
{
public:
	static constexpr std::int32_t CG_H_BROWSER_PANE = GuiPaneEdition::CG_H_BROWSER_PANE;
	static constexpr char const* FIRST_BKG_PIC_NAME = GuiPaneEdition::FIRST_BKG_PIC_NAME;
};

} // namespace edition2
