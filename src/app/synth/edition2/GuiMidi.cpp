#include "synth/edition2/GuiMidi.h"

#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

#include "pengui/Fader.h"
#include "pengui/PicLayer.h"
#include "pengui/Spin.h"

namespace edition2
{

using pengui::Coord2D;

const GuiMidiLook GuiMidi::_look {
	Coord2D(NAME_TB_X, NAME_TB_Y), Coord2D(NAME_TB_W, NAME_TB_H), Coord2D(SRC_CTRL_X, SRC_CTRL_Y),
	Coord2D(SRC_TB_X, SRC_TB_Y), Coord2D(SRC_TB_W, SRC_TB_H), Coord2D(SENS_CTRL_X, SENS_CTRL_Y),
	Coord2D(SENS_TB_X, SENS_TB_Y), Coord2D(SENS_TB_W, SENS_TB_H), Coord2D(CURVE_CTRL_X, CURVE_CTRL_Y),
	Coord2D(CURVE_DISP_X, CURVE_DISP_Y), Coord2D(PRESET_CTRL_X, PRESET_CTRL_Y), Coord2D(PRESET_TB_X, PRESET_TB_Y),
	Coord2D(PRESET_TB_W, PRESET_TB_H), Coord2D(SEL_USED_CTRL_X, SEL_USED_CTRL_Y),
	Coord2D(SEL_MODE_CTRL_X, SEL_MODE_CTRL_Y), TB_COLOR, pengui::TextFrame::Justification_LEFT, PRESET_TB_COLOR
};

GuiMidi::GuiMidi()
:	::GuiMidi(_look)
{
}

GuiMidi::~GuiMidi() = default;

int GuiMidi::init(JXVarnixGui& gui)
{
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
