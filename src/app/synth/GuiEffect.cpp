#include "synth/GuiEffect.h"

#include "synth/JXVarnixDsp.h"
#include "synth/JXVarnixGui.h"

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
	(void) dynamic_cast<JXVarnixDsp&>(*dsp_ptr);
	set_gui(gui);
	_gui_pane.init(gui);
	return 0;
}

int GuiEffect::build()
{
	_gui_pane.build();
	return 0;
}

void GuiEffect::restore()
{
}

void GuiEffect::set_ui_level_expert(bool expert_flag)
{
	_gui_pane.set_ui_level_expert(expert_flag);
}
