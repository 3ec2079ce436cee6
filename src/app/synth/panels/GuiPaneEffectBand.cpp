/*
 * Gives an effect band its first-edition looks. The shared template calls the do_ hooks while it
 * builds the band and passes in the controls it owns; the hooks pick skins and pictures for them.
 * The two meters belong to this class instead: their hook skins and places them, then hands them
 * to the template's add_meter to be wired and pushed into the group. Each hook here goes through
 * _gui_ptr, so init must come before build.
 */
#include "synth/panels/GuiPaneEffectBand.h"

#include "synth/panels/GuiPaneEffectBandTpl.hpp"
#include "synth/editor/GuiPaneLayout.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/TextBox.h"

template class GuiPaneEffectBandTpl<GuiPaneEffectBand, GuiPart, GuiPaneLayout, pengui::Knob>;

// One offset moves all the switches of a band together: band 2 takes the type switch from (130,
// 12) to (128, 12) and the slope switches from (220, 42) to (218, 42).
const std::array<pengui::Coord2D, GuiPaneEffectBand::NBR_BANDS> GuiPaneEffectBand::_filt_type_offset_arr {
	pengui::Coord2D(0, -1), pengui::Coord2D(0, 0), pengui::Coord2D(-2, 0), pengui::Coord2D(-1, 0)
};

GuiPaneEffectBand::~GuiPaneEffectBand() = default;

void GuiPaneEffectBand::do_build_meters(JxvGuiDspInterface* dsp_ptr, pengui::CtrlGroupItem& group)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	int const band = get_band_index();
	switch (band)
	{
	case 0: skin.setup_vn_11(_vu_out); break;
	case 1: skin.setup_vn_12(_vu_out); break;
	case 2: skin.setup_vn_13(_vu_out); break;
	// Band 3 lands here, so each of the four bands gets its own needle skin.
	default: skin.setup_vn_14(_vu_out); break;
	}
	// Band 0's needle sits a pixel higher.
	int const vu_out_y = VU_OUT_CTRL_Y - ((band == 0) ? 1 : 0);
	_vu_out.set_rel_coord(pengui::Coord2D(VU_OUT_CTRL_X, vu_out_y));
	skin.setup_vl_band_fp(_vu_in, band);
	_vu_in.set_rel_coord(pengui::Coord2D(VU_IN_CTRL_X, VU_IN_CTRL_Y));
	add_meter(_vu_out, _vu_out_listener, VuMeterBandListener::Type_OUTPUT, dsp_ptr, group);
	add_meter(_vu_in, _vu_in_listener, VuMeterBandListener::Type_INPUT, dsp_ptr, group);
}

void GuiPaneEffectBand::do_skin_delay(pengui::Knob& knob)
{
	_gui_ptr->use_ctrl_setup().setup_kn_56(knob, true);
}

// Fatness and the three distortion knobs fall to the default, which is the delay knob's skin;
// gain, pan and dry/wet share another.
void GuiPaneEffectBand::do_skin_knob(int offset, pengui::Knob& knob)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	switch (offset)
	{
	case Offset_CUTOFF: skin.setup_kn_54(knob); break;
	case Offset_RES: skin.setup_kn_57(knob); break;
	case Offset_GAIN:
	case Offset_PAN:
	case Offset_DRY_WET: skin.setup_kn_59(knob); break;
	default: skin.setup_kn_56(knob, true); break;
	}
}

// Skins all seven switches up front, including the alternatives that build_filter_type stacks on
// the same spot.
void GuiPaneEffectBand::do_skin_filter_switches(jx_lib::FilterTypeCtrl& ctrl)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_sw_54(ctrl.use_type_switch());
	skin.setup_sw_55(ctrl.use_bq_sub_type_switch());
	skin.setup_sw_57(ctrl.use_cb_sub_type_switch());
	skin.setup_sw_56_6122436(ctrl.use_slope_6122436_switch());
	skin.setup_sw_56_122436(ctrl.use_slope_122436_switch());
	skin.setup_sw_59(ctrl.use_slope_2p4p_switch());
	skin.setup_sw_58(ctrl.use_slope_61218_switch());
}

void GuiPaneEffectBand::do_skin_fatness_tb(pengui::TextBox& tb)
{
	tb.set_box(pengui::Rect(-3, -5, 49, 11));
	tb.set_background(_gui_ptr->get_pic("tb_03_p"));
	tb.set_mask(_gui_ptr->get_pic("tb_03_0"));
}
