/*
 * Describes the first edition's band to the shared template: places as constants, looks as private
 * do_ hooks, plus the two meters and their listeners. The template takes this class as its own
 * argument, reads the constants through it and calls the hooks by static cast, without virtual
 * dispatch, so a missing constant or hook fails at compile time. During build the meter hook runs
 * first and the link indicator hook last.
 */
#pragma once

#include "synth/panels/GuiPaneEffectBandTpl.h"
#include "synth/panels/GuiPart.h"
#include "synth/panels/VuMeterBandListener.h"

#include "pengui/Knob.h"
#include "pengui/VuMeterLed.h"
#include "pengui/VuMeterNeedle.h"

#include <array>

// Declared ahead because the template is named with this class as an argument before the class is
// defined. The class is still incomplete there, so the template can use its constants only inside
// member function bodies.
class GuiPaneEffectBand;
class GuiPaneLayout;

extern template class GuiPaneEffectBandTpl<GuiPaneEffectBand, GuiPart, GuiPaneLayout, pengui::Knob>;

// The first edition's effect band: a delay knob, a needle meter for the
// band's output and an LED meter for its input; the link indicators are
// not placed.
class GuiPaneEffectBand : public GuiPaneEffectBandTpl<GuiPaneEffectBand, GuiPart, GuiPaneLayout, pengui::Knob>
{
public:
	// The places are relative coordinates and hold for all four bands, apart from the filter-type
	// offsets and the needle of band 0.
	static constexpr int DELAY_CTRL_X = 15;
	static constexpr int DELAY_CTRL_Y = 91;
	static constexpr int TYPE_CTRL_X = 130;
	static constexpr int TYPE_CTRL_Y = 12;
	// Both sub-type switches use this one place, and the four slope switches share the next one.
	static constexpr int SUB_TYPE_CTRL_X = 159;
	static constexpr int SUB_TYPE_CTRL_Y = 42;
	static constexpr int SLOPE_CTRL_X = 220;
	static constexpr int SLOPE_CTRL_Y = 42;
	static constexpr int CUTOFF_CTRL_X = 86;
	static constexpr int CUTOFF_CTRL_Y = 69;
	static constexpr int RES_CTRL_X = 62;
	static constexpr int RES_CTRL_Y = 112;
	static constexpr int FATNESS_CTRL_X = 109;
	static constexpr int FATNESS_CTRL_Y = 100;
	static constexpr int FATNESS_TB_X = 88;
	static constexpr int FATNESS_TB_Y = 122;
	static constexpr int FATNESS_TB_W = 48;
	static constexpr int FATNESS_TB_H = 13;
	static constexpr long FATNESS_COLOR = 0xC0C0C0;
	static constexpr int DIST_GAIN_CTRL_X = 241;
	static constexpr int DIST_GAIN_CTRL_Y = 132;
	static constexpr int DIST_TYPE_CTRL_X = 272;
	static constexpr int DIST_TYPE_CTRL_Y = 143;
	static constexpr int DIST_DENS_CTRL_X = 304;
	static constexpr int DIST_DENS_CTRL_Y = 129;
	static constexpr int BAND_PAN_CTRL_X = 343;
	static constexpr int BAND_PAN_CTRL_Y = 63;
	static constexpr int BAND_GAIN_CTRL_X = 355;
	static constexpr int BAND_GAIN_CTRL_Y = 22;
	static constexpr int BAND_WETDRY_CTRL_X = 323;
	static constexpr int BAND_WETDRY_CTRL_Y = 105;
	static constexpr int VU_OUT_CTRL_X = 269;
	static constexpr int VU_OUT_CTRL_Y = 114;
	static constexpr int VU_IN_CTRL_X = 0;
	static constexpr int VU_IN_CTRL_Y = 29;

	// Per band, added to the positions of the filter-type control's switches.
	static const std::array<pengui::Coord2D, NBR_BANDS> _filt_type_offset_arr;

	GuiPaneEffectBand() = default;
	~GuiPaneEffectBand() override;

	// The same object as use_delay_ctrl(), since the delay control's kind is a knob in this
	// edition.
	pengui::Knob& use_delay_knob() { return use_delay_ctrl(); }
	pengui::VuMeterNeedle& use_vu_out() { return _vu_out; }
	pengui::VuMeterLed& use_vu_in() { return _vu_in; }
	VuMeterBandListener& use_vu_out_listener() { return _vu_out_listener; }
	VuMeterBandListener& use_vu_in_listener() { return _vu_in_listener; }

private:
	// Lets the template call the private hooks below through self().
	friend class GuiPaneEffectBandTpl<GuiPaneEffectBand, GuiPart, GuiPaneLayout, pengui::Knob>;

	// Has to push both meters itself through add_meter, as the template's build adds none of its
	// own. dsp_ptr may be null.
	void do_build_meters(JxvGuiDspInterface* dsp_ptr, pengui::CtrlGroupItem& group);
	void do_skin_delay(pengui::Knob& knob);
	// offset is a place inside the band's block, not a full parameter index: cutoff arrives as 15
	// in every band.
	void do_skin_knob(int offset, pengui::Knob& knob);
	void do_skin_filter_switches(jx_lib::FilterTypeCtrl& ctrl);
	void do_skin_fatness_tb(pengui::TextBox& tb);
	// The template calls this in each build, so it must exist even with nothing to place. Band 0's
	// indicators still receive their values from the link notifications.
	void do_build_link_inds(pengui::FlipFlop& /*delay_ind*/, pengui::FlipFlop& /*freq_ind*/,
	                        pengui::CtrlGroupItem& /*group*/) {}

	pengui::VuMeterNeedle _vu_out;
	VuMeterBandListener _vu_out_listener;
	pengui::VuMeterLed _vu_in;
	VuMeterBandListener _vu_in_listener;
};
