#pragma once

#include "synth/edition2/GuiPart.h"

namespace mppi
{
class TimeUnit;
}

namespace edition2
{

// Placeholder until the panel is built.
class GuiVarnix : public GuiPart
{
public:
	int init(JXVarnixGui& gui) { set_gui(gui); return 0; }
	int build() { return 0; }
	void restore() {}
	void change_time_unit(mppi::TimeUnit& /*unit*/) {}
};

} // namespace edition2
