/*
 * Holds one effect band's controls in this edition: where they sit, how they look and which meter
 * shows the output. The shared template takes the class itself as its first argument, so it can
 * read the position constants and reach the do_ hooks at compile time, with no virtual call.
 * Layout is therefore changed in the constants and looks in the hooks. The output meter and its
 * listener are the only per-object data declared here; the other controls come with the base.
 */
#pragma once

#include "synth/panels/GuiPaneEffectBandTpl.h"
#include "synth/panels/VuMeterBandListener.h"
#include "synth/edition2/GuiPart.h"

#include "pengui/Fader.h"
#include "pengui/VuMeterRail.h"

#include <array>

namespace edition2
{

class GuiPaneEffectBand;
class GuiPaneLayout;

} // namespace edition2

// An explicit instantiation must stand in a namespace that encloses the template, hence edition2
// is closed and reopened around it. Including units then rely on one source file to instantiate
// the same four arguments.
extern template class GuiPaneEffectBandTpl<edition2::GuiPaneEffectBand, edition2::GuiPart, edition2::GuiPaneLayout,
                                           pengui::Fader>;

namespace edition2
{

// This edition's effect band: a column of the filter, distortion and
// output controls under a delay fader, one bar meter for the band's output,
// and the link indicators placed (only band 0's follow the links).
class GuiPaneEffectBand
:	public GuiPaneEffectBandTpl<GuiPaneEffectBand, GuiPart, GuiPaneLayout, pengui::Fader>
{
public:
	static constexpr int DELAY_CTRL_X = 50;
	static constexpr int DELAY_CTRL_Y = 21;
	static constexpr int DELAY_LNK_X = 100;
	static constexpr int DELAY_LNK_Y = 24;
	static constexpr int TYPE_CTRL_X = 7;
	static constexpr int TYPE_CTRL_Y = 39;
	static constexpr int SUB_TYPE_CTRL_X = 7;
	static constexpr int SUB_TYPE_CTRL_Y = 54;
	static constexpr int SLOPE_CTRL_X = 60;
	static constexpr int SLOPE_CTRL_Y = 54;
	// From here the knobs form a grid: columns at x 19, 57 and 94, rows at y 101, 152 and 203,
	// which are 51 apart. Move a whole row or column to keep it aligned.
	static constexpr int CUTOFF_CTRL_X = 19;
	static constexpr int CUTOFF_CTRL_Y = 101;
	static constexpr int CUTOFF_LNK_X = 9;
	static constexpr int CUTOFF_LNK_Y = 82;
	static constexpr int RES_CTRL_X = 57;
	static constexpr int RES_CTRL_Y = 101;
	static constexpr int FATNESS_CTRL_X = 94;
	static constexpr int FATNESS_CTRL_Y = 101;
	static constexpr int FATNESS_TB_X = 79;
	static constexpr int FATNESS_TB_Y = 77;
	static constexpr int FATNESS_TB_W = 35;
	static constexpr int FATNESS_TB_H = 11;
	static constexpr long FATNESS_COLOR = 0x191610;
	static constexpr int DIST_GAIN_CTRL_X = 19;
	static constexpr int DIST_GAIN_CTRL_Y = 152;
	static constexpr int DIST_TYPE_CTRL_X = 57;
	static constexpr int DIST_TYPE_CTRL_Y = 152;
	static constexpr int DIST_DENS_CTRL_X = 94;
	static constexpr int DIST_DENS_CTRL_Y = 152;
	static constexpr int BAND_WETDRY_CTRL_X = 19;
	static constexpr int BAND_WETDRY_CTRL_Y = 203;
	static constexpr int BAND_PAN_CTRL_X = 57;
	static constexpr int BAND_PAN_CTRL_Y = 203;
	static constexpr int BAND_GAIN_CTRL_X = 94;
	static constexpr int BAND_GAIN_CTRL_Y = 203;
	static constexpr int VU_OUT_CTRL_X = 52;
	static constexpr int VU_OUT_CTRL_Y = 228;

	// Per band, added to the positions of the filter-type control's
	// switches: no band is shifted.
	static const std::array<pengui::Coord2D, NBR_BANDS> _filt_type_offset_arr;

	GuiPaneEffectBand() = default;
	~GuiPaneEffectBand() override;

	pengui::VuMeterRail& use_vu_out() { return _vu_out; }
	VuMeterBandListener& use_vu_out_listener() { return _vu_out_listener; }

private:
	// Without this, code in the template could not name the private hooks below.
	friend class GuiPaneEffectBandTpl<GuiPaneEffectBand, GuiPart, GuiPaneLayout, pengui::Fader>;

	void do_build_meters(JxvGuiDspInterface* dsp_ptr, pengui::CtrlGroupItem& group);
	void do_skin_delay(pengui::Fader& fader);
	void do_skin_knob(int offset, pengui::Knob& knob);
	void do_skin_filter_switches(jx_lib::FilterTypeCtrl& ctrl);
	void do_skin_fatness_tb(pengui::TextBox& tb);
	void do_build_link_inds(pengui::FlipFlop& delay_ind, pengui::FlipFlop& freq_ind, pengui::CtrlGroupItem& group);

	// Both are held by value, so references from the accessors last as long as the pane. The
	// listener is declared second and so is destroyed before the meter.
	pengui::VuMeterRail _vu_out;
	VuMeterBandListener _vu_out_listener;
};

} // namespace edition2
