#include "synth/edition2/GuiEffect.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/edition2/JxvGuiHostInterface.h"

#include <typeinfo>

namespace edition2
{

int GuiEffect::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	_gui_pane.init(gui);
	// The keyboard plays into the synthesizer's receiver for the editor's
	// notes: a foreign DSP part leaves it unbound.
	JxvGuiDspInterface& dsp = gui.use_gui_dsp();
	_gui_keyboard.init(gui, dsp.use_gui_midi_receiver());
	gui.set_kbd_mgr(&_gui_keyboard.use_kbd_mgr());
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

} // namespace edition2
