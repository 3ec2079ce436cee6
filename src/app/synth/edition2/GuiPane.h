#pragma once

#include "synth/PaneMgrInterface.h"
#include "synth/edition2/GuiPart.h"

namespace edition2
{

// Placeholder until the centre pane is built.
class GuiPane : public GuiPart, public PaneMgrInterface
{
public:
	int init(JXVarnixGui& gui) { set_gui(gui); return 0; }
	int build() { return 0; }
	int get_nbr_pane() const override { return 1; }
	void show_pane(int /*pane*/) override {}
};

} // namespace edition2
