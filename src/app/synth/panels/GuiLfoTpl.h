#pragma once

#include "synth/panels/mod_tb_fnc.h"

#include "pengui/Knob.h"
#include "pengui/Switch.h"
#include "pengui/TextBox.h"

// What both editions' LFO sub-panels do, read from the edition's value table:
// D names the positions, frames, colours and justifications, and gives its
// skins (skin_knob, skin_switch); P is the edition's panel base, which holds
// the editor. Every set-up needs init first.
template <class D, class P>
class GuiLfoTpl : public P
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

	// Only the value box stays editable: the others turn the flag off again.
	void setup_tb(pengui::TextBox& tb)
	{
		mod_tb_setup_common(*this->_gui_ptr, tb);
		tb.set_editable_flag(true);
	}
	void setup_name_tb(pengui::TextBox& tb)
	{
		setup_tb(tb);
		mod_tb_apply(tb, {D::NAME_TB_JUST, "LFO param name :", D::NAME_TB_X, D::NAME_TB_Y, D::NAME_TB_W, D::NAME_TB_H,
		                  D::TEXT_COLOR_NAME});
		tb.set_editable_flag(false);
	}
	void setup_val_tb(pengui::TextBox& tb)
	{
		setup_tb(tb);
		mod_tb_apply(tb, {D::VAL_TB_JUST, "LFO param val :", D::VAL_TB_X, D::VAL_TB_Y, D::VAL_TB_W, D::VAL_TB_H,
		                  D::TEXT_COLOR_VAL});
	}
	void setup_unit_tb(pengui::TextBox& tb)
	{
		setup_tb(tb);
		mod_tb_apply(tb, {D::UNIT_TB_JUST, "LFO param unit :", D::UNIT_TB_X, D::UNIT_TB_Y, D::UNIT_TB_W, D::UNIT_TB_H,
		                  D::TEXT_COLOR_VAL});
		tb.set_editable_flag(false);
	}

	void setup_type_ctrl(pengui::Switch& ctrl)
	{
		self().skin_switch(ctrl);
		ctrl.set_rel_coord(pengui::Coord2D(D::TYPE_CTRL_X, D::TYPE_CTRL_Y));
	}
	void setup_amp_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, D::AMP_CTRL_X, D::AMP_CTRL_Y); }
	void setup_per_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, D::PER_CTRL_X, D::PER_CTRL_Y); }
	void setup_resync_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, D::RESYNC_CTRL_X, D::RESYNC_CTRL_Y); }
	void setup_sh_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, D::SH_CTRL_X, D::SH_CTRL_Y); }
	void setup_smooth_ctrl(pengui::Knob& ctrl) { setup_knob(ctrl, D::SMOOTH_CTRL_X, D::SMOOTH_CTRL_Y); }

private:
	D& self() { return static_cast<D&>(*this); }
	void setup_knob(pengui::Knob& ctrl, std::int32_t x, std::int32_t y)
	{
		self().skin_knob(ctrl);
		ctrl.set_rel_coord(pengui::Coord2D(x, y));
	}
};
