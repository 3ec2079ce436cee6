#include "synth/edition2/GuiPart.h"

#include "synth/edition2/JXVarnixGui.h"

namespace edition2
{

void GuiPart::set_gui(JXVarnixGui& gui)
{
	::GuiPart::set_gui(gui);
	_gui_ptr = &gui;
}

} // namespace edition2
