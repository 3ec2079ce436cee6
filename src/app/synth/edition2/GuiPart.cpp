/*
 * Records the editor both in the common part and under this edition's type, so the two views name
 * one object.
 */
#include "synth/edition2/GuiPart.h"

#include "synth/edition2/JxvGuiHostInterface.h"

namespace edition2
{

void GuiPart::set_gui(JxvGuiHostInterface& gui)
{
	::GuiPart::set_gui(gui);
	_gui_ptr = &gui;
}

} // namespace edition2
