/*
 * Binds the noise pane's controls to their host indices, with modulation for all but the stereo
 * switch, a plain parameter.
 */
#pragma once

#include "synth/panels/GuiPaneMixNoiseTpl.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/panels/pane_bind_fnc.h"

template <class P, class BB>
int GuiPaneMixNoiseTpl<P, BB>::init(Gui& gui)
{
	this->set_gui(gui);
	pane_bind_mod(gui, _gain, GAIN_INDEX);
	pane_bind_mod(gui, _color, COLOR_INDEX);
	pane_bind_mod(gui, _bal, BAL_INDEX);
	pane_bind_plain(gui, _stereo, STEREO_INDEX);
	return 0;
}
