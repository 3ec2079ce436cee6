/*
 * Sets up the LFO styling service, then the envelope one.
 */
#include "synth/GuiMod.h"

int GuiMod::init(JXVarnixGui& gui)
{
	_gui_lfo.init(gui);
	_gui_adsr.init(gui);
	return 0;
}
