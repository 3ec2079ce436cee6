/*
 * Fills in the effect band template's hooks for this edition, mostly by giving controls their
 * skins from the host's control setup. The meter and link hooks also set positions and pass their
 * controls on with the pane's group. The hooks reach the setup through _gui_ptr, so the host must
 * be stored before they run.
 */
#include "synth/edition2/GuiPaneEffectBand.h"

#include "synth/panels/GuiPaneEffectBandTpl.hpp"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/TextBox.h"

template class GuiPaneEffectBandTpl<edition2::GuiPaneEffectBand, edition2::GuiPart, edition2::GuiPaneLayout,
                                    pengui::Fader>;

namespace edition2
{

// The empty braces give each band a default-constructed offset.
const std::array<pengui::Coord2D, GuiPaneEffectBand::NBR_BANDS> GuiPaneEffectBand::_filt_type_offset_arr {};

GuiPaneEffectBand::~GuiPaneEffectBand() = default;

void GuiPaneEffectBand::do_build_meters(JxvGuiDspInterface* dsp_ptr, pengui::CtrlGroupItem& group)
{
	_gui_ptr->use_ctrl_setup().setup_vr_06(_vu_out);
	_vu_out.set_rel_coord(pengui::Coord2D(VU_OUT_CTRL_X, VU_OUT_CTRL_Y));
	// The output meter is the one meter built here; it is skinned and positioned before being
	// handed over with its listener.
	add_meter(_vu_out, _vu_out_listener, VuMeterBandListener::Type_OUTPUT, dsp_ptr, group);
}

void GuiPaneEffectBand::do_skin_delay(pengui::Fader& fader)
{
	_gui_ptr->use_ctrl_setup().setup_fd_34(fader);
}

// The offset is ignored, so the knobs look alike whichever one is passed.
void GuiPaneEffectBand::do_skin_knob(int /*offset*/, pengui::Knob& knob)
{
	_gui_ptr->use_ctrl_setup().setup_kn_47(knob);
}

void GuiPaneEffectBand::do_skin_filter_switches(jx_lib::FilterTypeCtrl& ctrl)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_sw_34(ctrl.use_type_switch());
	skin.setup_sw_36(ctrl.use_bq_sub_type_switch());
	skin.setup_sw_37(ctrl.use_cb_sub_type_switch());
	// Each slope set has a switch of its own, and the two sw_35 skins are separate variants, so
	// the suffix of the skin must match that of the switch.
	skin.setup_sw_35_6122436(ctrl.use_slope_6122436_switch());
	skin.setup_sw_35_122436(ctrl.use_slope_122436_switch());
	skin.setup_sw_41(ctrl.use_slope_2p4p_switch());
	skin.setup_sw_40(ctrl.use_slope_61218_switch());
}

// A plain label: its hit box is its frame.
void GuiPaneEffectBand::do_skin_fatness_tb(pengui::TextBox& tb)
{
	tb.set_box(pengui::Rect(0, 0, FATNESS_TB_W, FATNESS_TB_H));
}

void GuiPaneEffectBand::do_build_link_inds(pengui::FlipFlop& delay_ind, pengui::FlipFlop& freq_ind,
                                           pengui::CtrlGroupItem& group)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	// Both indicators wear the same skin and differ only in their places, one for the delay link
	// and one for the cutoff link.
	skin.setup_ff_18(delay_ind);
	skin.setup_ff_18(freq_ind);
	delay_ind.set_rel_coord(pengui::Coord2D(DELAY_LNK_X, DELAY_LNK_Y));
	freq_ind.set_rel_coord(pengui::Coord2D(CUTOFF_LNK_X, CUTOFF_LNK_Y));
	group.push_back(delay_ind);
	group.push_back(freq_ind);
}

} // namespace edition2
