#pragma once

#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/GuiPart.h"

namespace edition2
{

// Placeholder until the browser pane is built.
class GuiPaneBrowser : public GuiPart
{
public:
	int init(JXVarnixGui& gui) { set_gui(gui); return 0; }
	int build(GuiPaneLayout& /*layout*/) { return 0; }
	void set_ui_level_expert(bool /*expert_flag*/) {}
	void restore() {}
};

} // namespace edition2
