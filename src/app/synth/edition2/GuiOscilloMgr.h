#pragma once

#include "synth/edition2/GuiPart.h"

namespace edition2
{

// Placeholder until the panel is built.
class GuiOscilloMgr : public GuiPart
{
public:
	int init(JXVarnixGui& gui) { set_gui(gui); return 0; }
	int build() { return 0; }
	void restore() {}
	void start_drawing(float /*period*/) {}
	void stop_drawing() {}
};

} // namespace edition2
