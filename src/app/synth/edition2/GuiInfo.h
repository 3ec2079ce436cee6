#pragma once

#include "synth/edition2/GuiPart.h"

#include "mppi/SetupMgr.h"

namespace edition2
{

// Placeholder until the panel is built.
class GuiInfo : public GuiPart
{
public:
	int init(JXVarnixGui& gui) { set_gui(gui); return 0; }
	int build() { return 0; }
	void restore() {}
	void post_build() {}
	void update_menu_items() {}
	void detach_controls() {}
	mppi::SetupMgr& use_setup_mgr() { return _setup_mgr; }

private:
	mppi::SetupMgr _setup_mgr { true, false };
};

} // namespace edition2
