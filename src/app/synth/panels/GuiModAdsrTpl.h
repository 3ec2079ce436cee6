#pragma once

#include "synth/panels/mod_tb_fnc.h"

#include "pengui/Knob.h"
#include "pengui/TextBox.h"

// What both editions' envelope sub-panels do, read from the edition's value
// table: D names the positions, frames, colours and justifications, and
// gives its knob skin (skin_knob); P is the edition's panel base, which
// holds the editor. Every set-up needs init first.
template <class D, class P>
class GuiModAdsrTpl : public P
{
public:
	template <class G>
	int init(G& gui)
	{
		this->set_gui(gui);
		return 0;
	}
	int build() { return 0; }
	void restore() {}

	// Leaves the editable flag as the box has it.
	void setup_tb(pengui::TextBox& tb) { mod_tb_setup_common(*this->_gui_ptr, tb); }
	void setup_adsr_name_tb(pengui::TextBox& tb)
	{
		setup_tb(tb);
		mod_tb_apply(tb, {D::ADSR_NAME_TB_JUST, "ADSR parameter name:", D::ADSR_NAME_TB_X, D::ADSR_NAME_TB_Y,
		                  D::ADSR_NAME_TB_W, D::ADSR_NAME_TB_H, D::TEXT_COLOR_NAME});
		tb.set_editable_flag(false);
	}
	void setup_adsr_val_tb(pengui::TextBox& tb)
	{
		setup_tb(tb);
		mod_tb_apply(tb, {D::ADSR_VAL_TB_JUST, "ADSR parameter value:", D::ADSR_VAL_TB_X, D::ADSR_VAL_TB_Y,
		                  D::ADSR_VAL_TB_W, D::ADSR_VAL_TB_H, D::TEXT_COLOR_VAL});
		tb.set_editable_flag(true);
	}
	void setup_adsr_unit_tb(pengui::TextBox& tb)
	{
		setup_tb(tb);
		mod_tb_apply(tb, {D::ADSR_UNIT_TB_JUST, "ADSR parameter unit:", D::ADSR_UNIT_TB_X, D::ADSR_UNIT_TB_Y,
		                  D::ADSR_UNIT_TB_W, D::ADSR_UNIT_TB_H, D::TEXT_COLOR_VAL});
		tb.set_editable_flag(false);
	}

	void setup_adsr_amt_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, D::ADSR_AMT_CTRL_X, D::ADSR_AMT_CTRL_Y); }
	void setup_adsr_atk_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, D::ADSR_ATK_CTRL_X, D::ADSR_ATK_CTRL_Y); }
	void setup_adsr_dcy_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, D::ADSR_DCY_CTRL_X, D::ADSR_DCY_CTRL_Y); }
	void setup_adsr_sus_time_ctrl(pengui::Knob& ctrl)
	{
		setup_knob(ctrl, D::ADSR_SUS_TIME_CTRL_X, D::ADSR_SUS_TIME_CTRL_Y);
	}
	void setup_adsr_sus_lvl_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, D::ADSR_SUS_LVL_CTRL_X, D::ADSR_SUS_LVL_CTRL_Y); }
	void setup_adsr_rls_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, D::ADSR_RLS_CTRL_X, D::ADSR_RLS_CTRL_Y); }
	void setup_adsr_velo_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, D::ADSR_VELO_CTRL_X, D::ADSR_VELO_CTRL_Y); }

private:
	D& self() { return static_cast<D&>(*this); }
	void setup_knob(pengui::Knob& ctrl, std::int32_t x, std::int32_t y)
	{
		self().skin_knob(ctrl);
		ctrl.set_rel_coord(pengui::Coord2D(x, y));
	}
};
