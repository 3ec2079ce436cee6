#include "synth/panels/GuiEffect.h"

#include "synth/engine/JXVarnixDsp.h"
#include "synth/editor/JXVarnixGui.h"

#include <typeinfo>

int GuiEffect::init(JXVarnixGui& gui)
{
	// The keyboard panel needs the synthesizer's MIDI receiver: a foreign
	// DSP part is refused before anything is bound.
	mppi::DspInterface* const dsp_ptr = gui.get_dsp();
	if (dsp_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	JXVarnixDsp& dsp = dynamic_cast<JXVarnixDsp&>(*dsp_ptr);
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
