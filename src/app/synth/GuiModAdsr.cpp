#include "synth/GuiModAdsr.h"

#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/mod_tb_fnc.h"

#include "pengui/Knob.h"
#include "pengui/TextBox.h"

namespace
{

constexpr auto RIGHT = pengui::TextFrame::Justification(2);

}  // namespace

int GuiModAdsr::init(JXVarnixGui& gui)
{
	set_gui(gui);
	return 0;
}

// Leaves the editable flag as the box has it.
void GuiModAdsr::setup_tb(pengui::TextBox& tb)
{
	mod_tb_setup_common(*_gui_ptr, tb);
}

void GuiModAdsr::setup_adsr_name_tb(pengui::TextBox& tb)
{
	setup_tb(tb);
	mod_tb_apply(tb, {RIGHT, "ADSR parameter name:", ADSR_NAME_TB_X, ADSR_NAME_TB_Y, ADSR_NAME_TB_W, ADSR_NAME_TB_H,
	                  TEXT_COLOR_NAME});
	tb.set_editable_flag(false);
}

void GuiModAdsr::setup_adsr_val_tb(pengui::TextBox& tb)
{
	setup_tb(tb);
	mod_tb_apply(tb, {RIGHT, "ADSR parameter value:", ADSR_VAL_TB_X, ADSR_VAL_TB_Y, ADSR_VAL_TB_W, ADSR_VAL_TB_H,
	                  TEXT_COLOR_VAL});
	tb.set_editable_flag(true);
}

void GuiModAdsr::setup_adsr_unit_tb(pengui::TextBox& tb)
{
	setup_tb(tb);
	mod_tb_apply(tb, {RIGHT, "ADSR parameter unit:", ADSR_UNIT_TB_X, ADSR_UNIT_TB_Y, ADSR_UNIT_TB_W, ADSR_UNIT_TB_H,
	                  TEXT_COLOR_VAL});
	tb.set_editable_flag(false);
}

void GuiModAdsr::setup_knob(pengui::Knob& ctrl, std::int32_t x, std::int32_t y)
{
	_gui_ptr->use_ctrl_setup().setup_kn_61(ctrl);
	ctrl.set_rel_coord(pengui::Coord2D(x, y));
}

void GuiModAdsr::setup_adsr_amt_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, ADSR_AMT_CTRL_X, ADSR_AMT_CTRL_Y); }
void GuiModAdsr::setup_adsr_atk_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, ADSR_ATK_CTRL_X, ADSR_ATK_CTRL_Y); }
void GuiModAdsr::setup_adsr_dcy_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, ADSR_DCY_CTRL_X, ADSR_DCY_CTRL_Y); }
void GuiModAdsr::setup_adsr_sus_time_ctrl(pengui::Knob& ctrl)
{
	setup_knob(ctrl, ADSR_SUS_TIME_CTRL_X, ADSR_SUS_TIME_CTRL_Y);
}
void GuiModAdsr::setup_adsr_sus_lvl_ctrl(pengui::Knob& ctrl)
{
	setup_knob(ctrl, ADSR_SUS_LVL_CTRL_X, ADSR_SUS_LVL_CTRL_Y);
}
void GuiModAdsr::setup_adsr_rls_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, ADSR_RLS_CTRL_X, ADSR_RLS_CTRL_Y); }
void GuiModAdsr::setup_adsr_velo_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, ADSR_VELO_CTRL_X, ADSR_VELO_CTRL_Y); }
