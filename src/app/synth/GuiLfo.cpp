/*
 * Styles and places the controls of the LFO panel, which callers pass in by reference. Text boxes
 * get their common settings from setup_tb, then their own label, position, size and colour from
 * mod_tb_apply. The knobs share setup_knob and differ only in coordinates. The setup methods work
 * through _gui_ptr, so init has to run before them.
 */
#include "synth/GuiLfo.h"

#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/mod_tb_fnc.h"

#include "pengui/Knob.h"
#include "pengui/Switch.h"
#include "pengui/TextBox.h"

namespace
{

constexpr auto LEFT = pengui::TextFrame::Justification(0);

}  // namespace

int GuiLfo::init(JXVarnixGui& gui)
{
	set_gui(gui);
	return 0;
}

// Only the value box stays editable: the others turn the flag off again.
void GuiLfo::setup_tb(pengui::TextBox& tb)
{
	mod_tb_setup_common(*_gui_ptr, tb);
	tb.set_editable_flag(true);
}

void GuiLfo::setup_name_tb(pengui::TextBox& tb)
{
	setup_tb(tb);
	mod_tb_apply(tb, {LEFT, "LFO param name :", NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H, TEXT_COLOR_NAME});
	// Has to come after setup_tb, which turns the flag on.
	tb.set_editable_flag(false);
}

void GuiLfo::setup_val_tb(pengui::TextBox& tb)
{
	setup_tb(tb);
	// No call follows to clear the flag, so this box keeps the editable state from setup_tb.
	mod_tb_apply(tb, {LEFT, "LFO param val :", VAL_TB_X, VAL_TB_Y, VAL_TB_W, VAL_TB_H, TEXT_COLOR_VAL});
}

void GuiLfo::setup_unit_tb(pengui::TextBox& tb)
{
	setup_tb(tb);
	mod_tb_apply(tb, {LEFT, "LFO param unit :", UNIT_TB_X, UNIT_TB_Y, UNIT_TB_W, UNIT_TB_H, TEXT_COLOR_VAL});
	tb.set_editable_flag(false);
}

void GuiLfo::setup_type_ctrl(pengui::Switch& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_sw_48(ctrl);
	ctrl.set_rel_coord(pengui::Coord2D(TYPE_CTRL_X, TYPE_CTRL_Y));
}

void GuiLfo::setup_knob(pengui::Knob& ctrl, std::int32_t x, std::int32_t y)
{
	// The five knob methods below all come through here, so another style set on this line changes
	// all of them.
	_gui_ptr->use_ctrl_setup().setup_kn_61(ctrl);
	ctrl.set_rel_coord(pengui::Coord2D(x, y));
}

void GuiLfo::setup_amp_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, AMP_CTRL_X, AMP_CTRL_Y); }
void GuiLfo::setup_per_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, PER_CTRL_X, PER_CTRL_Y); }
void GuiLfo::setup_resync_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, RESYNC_CTRL_X, RESYNC_CTRL_Y); }
void GuiLfo::setup_sh_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, SH_CTRL_X, SH_CTRL_Y); }
void GuiLfo::setup_smooth_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, SMOOTH_CTRL_X, SMOOTH_CTRL_Y); }
