#include "synth/panels/GuiEffect.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"

#include <typeinfo>

int GuiEffect::init(JxvGuiHostInterface& gui)
{
	// The keyboard panel needs the synthesizer's MIDI receiver: a foreign
	// DSP part is refused before anything is bound.
	JxvGuiDspInterface& dsp = gui.use_gui_dsp();
	set_gui(gui);
	_gui_pane.init(gui);
	_gui_keyboard.init(gui, dsp.use_gui_midi_receiver());
	return 0;
}

int GuiEffect::build()
{
	_gui_pane.build();
	_gui_keyboard.build();
	return 0;
}

void GuiEffect::restore()
{
	_gui_keyboard.restore();
}

void GuiEffect::set_ui_level_expert(bool expert_flag)
{
	_gui_pane.set_ui_level_expert(expert_flag);
}
