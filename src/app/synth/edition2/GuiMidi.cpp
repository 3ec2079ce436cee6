/*
 * Gives the base MIDI mapping panel this edition's look by overriding its hooks, which get their
 * skins through use_skin(). init() has to come before any hook that skins a control, since
 * use_skin() dereferences the host pointer stored there.
 */
#include "synth/edition2/GuiMidi.h"

#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

#include "pengui/Fader.h"
#include "pengui/PicLayer.h"
#include "pengui/Spin.h"

namespace edition2
{

const GuiMidiLook GuiMidi::_look = look_of<GuiMidi>(pengui::TextFrame::Justification_LEFT);

GuiMidi::GuiMidi()
:	::GuiMidi(_look)
{
}

GuiMidi::~GuiMidi() = default;

int GuiMidi::init(JxvGuiHostInterface& gui)
{
	// Stored ahead of the base init(), so that use_skin() already works for any hook called from
	// it.
	_gui2_ptr = &gui;
	return ::GuiMidi::init(gui);
}

JxvGuiCtrlSetup& GuiMidi::use_skin() const
{
	return _gui2_ptr->use_ctrl_setup();
}

void GuiMidi::do_skin_src_btn(pengui::PushButton& ctrl)
{
	use_skin().setup_pb_106(ctrl);
}

basic::SharedPtr<pengui::ControlInterface> GuiMidi::do_make_sens_ctrl()
{
	return basic::SharedPtr<pengui::ControlInterface>(new pengui::Fader);
}

void GuiMidi::do_skin_sens_ctrl(pengui::ControlInterface& ctrl)
{
	// The cast relies on do_make_sens_ctrl() creating a pengui::Fader; change the two together.
	use_skin().setup_fd_32(static_cast<pengui::Fader&>(ctrl));
}

void GuiMidi::do_skin_curve(pengui::Spin& ctrl)
{
	use_skin().setup_sp_07(ctrl);
}

void GuiMidi::do_skin_curve_pic(pengui::PicLayer& ctrl)
{
	use_skin().setup_pl_03(ctrl);
}

// Both buttons share one skin.
void GuiMidi::do_skin_fixed(pengui::PushButton& preset_btn, pengui::PushButton& sel_btn, pengui::FlipFlop& sel_mode_ff)
{
	JxvGuiCtrlSetup& skin = use_skin();
	skin.setup_pb_106(preset_btn);
	skin.setup_pb_106(sel_btn);
	skin.setup_ff_04(sel_mode_ff);
}

} // namespace edition2
