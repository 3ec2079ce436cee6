// The second edition's effect panes built into the centre by the pane
// harness with the Compact skin: this edition's places, control kinds and
// skins against the first edition's, the bar meter, the link indicators,
// the pictures drawn and a drag on the delay fader followed to the host.
#include "synth/panels/GuiPaneEffectBand.h"
#include "synth/panels/GuiPaneEffectGlob.h"
#include "synth/edition2/GuiPaneEffect.h"

#include "support/PaneHarness.h"

#include "mppi/editor/MetaControlList.h"
#include "pengui/TextBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using plx_test::edition2::PaneHarness;
using plx_test::edition2::expect_pane_golden;
using pengui::Coord2D;
using Band = edition2::GuiPaneEffectBand;
using Band1 = ::GuiPaneEffectBand;
using Glob = edition2::GuiPaneEffectGlob;
using Glob1 = ::GuiPaneEffectGlob;

// The place of ctrl in group, -1 when it is not there.
int find_ctrl(pengui::CtrlGroupItem const& group, pengui::ControlInterface const& ctrl)
{
	// Compares addresses, so the very control must be in the group, not one that looks the same.
	for (int i = 0; i < group.get_nbr_controls(); ++i)
	{
		if (group.use_control(i) == &ctrl)
		{
			return i;
		}
	}
	return -1;
}

// Edition values beside the first edition's.
struct EffectValueRow
{
	char const* name;
	// got is this edition's constant, want its expected value and first the first edition's. The
	// type long lets coordinates, sizes and colours share one table.
	long got;
	long want;
	long first;
};

TEST(Edition2GuiPaneEffectValues, TheBandAndLinkPanesHaveTheirOwnValueTable)
{
	EffectValueRow const row_arr [] = {
		{ "DELAY_CTRL_X", Band::DELAY_CTRL_X, 50, Band1::DELAY_CTRL_X },
		{ "DELAY_CTRL_Y", Band::DELAY_CTRL_Y, 21, Band1::DELAY_CTRL_Y },
		{ "TYPE_CTRL_X", Band::TYPE_CTRL_X, 7, Band1::TYPE_CTRL_X },
		{ "SUB_TYPE_CTRL_Y", Band::SUB_TYPE_CTRL_Y, 54, Band1::SUB_TYPE_CTRL_Y },
		{ "SLOPE_CTRL_X", Band::SLOPE_CTRL_X, 60, Band1::SLOPE_CTRL_X },
		{ "CUTOFF_CTRL_Y", Band::CUTOFF_CTRL_Y, 101, Band1::CUTOFF_CTRL_Y },
		{ "RES_CTRL_X", Band::RES_CTRL_X, 57, Band1::RES_CTRL_X },
		{ "FATNESS_CTRL_X", Band::FATNESS_CTRL_X, 94, Band1::FATNESS_CTRL_X },
		{ "FATNESS_TB_X", Band::FATNESS_TB_X, 79, Band1::FATNESS_TB_X },
		{ "FATNESS_TB_W", Band::FATNESS_TB_W, 35, Band1::FATNESS_TB_W },
		{ "FATNESS_TB_H", Band::FATNESS_TB_H, 11, Band1::FATNESS_TB_H },
		{ "FATNESS_COLOR", Band::FATNESS_COLOR, 0x191610, Band1::FATNESS_COLOR },
		{ "DIST_GAIN_CTRL_Y", Band::DIST_GAIN_CTRL_Y, 152, Band1::DIST_GAIN_CTRL_Y },
		{ "BAND_WETDRY_CTRL_X", Band::BAND_WETDRY_CTRL_X, 19, Band1::BAND_WETDRY_CTRL_X },
		{ "BAND_GAIN_CTRL_X", Band::BAND_GAIN_CTRL_X, 94, Band1::BAND_GAIN_CTRL_X },
		{ "VU_OUT_CTRL_X", Band::VU_OUT_CTRL_X, 52, Band1::VU_OUT_CTRL_X },
		{ "VU_OUT_CTRL_Y", Band::VU_OUT_CTRL_Y, 228, Band1::VU_OUT_CTRL_Y },
		{ "DELAY_LNK_CTRL_X", Glob::DELAY_LNK_CTRL_X, 38, Glob1::DELAY_LNK_CTRL_X },
		{ "CUTOFF_LNK_CTRL_Y", Glob::CUTOFF_LNK_CTRL_Y, 55, Glob1::CUTOFF_LNK_CTRL_Y },
		{ "CUTOFF_LNK_MODE_CTRL_Y", Glob::CUTOFF_LNK_MODE_CTRL_Y, 74, Glob1::CUTOFF_LNK_MODE_CTRL_Y },
		{ "CUTOFF_LNK_VAL_CTRL_X", Glob::CUTOFF_LNK_VAL_CTRL_X, 72, Glob1::CUTOFF_LNK_VAL_CTRL_X },
	};
	for (EffectValueRow const& r : row_arr)
	{
		EXPECT_EQ(r.want, r.got) << r.name;
		// Catches a constant that falls back on the first edition's. A value that both editions
		// share can't be listed here, as it would fail this line.
		EXPECT_NE(r.first, r.got) << r.name;
	}
	// The delay times and their notches are the first edition's.
	for (int i = 0; i < Band::NBR_DELAY_NOTCHES; ++i)
	{
		EXPECT_EQ(Band1::_delay_time_notch_list [i], Band::_delay_time_notch_list [i]) << i;
	}
	for (int b = 0; b < Band::NBR_BANDS; ++b)
	{
		// No band shifts its filter type control, which is why one table of places can serve for
		// all bands in the next test.
		EXPECT_EQ(Coord2D(0, 0), Band::_filt_type_offset_arr [size_t(b)]) << b;
	}
}

// The four bands built into the centre, one upon the other.
struct BandRig
{
	PaneHarness h;
	// Stays null when the harness is not ready, so a test must assert is_ready before following
	// it.
	edition2::GuiPaneEffect* pane_ptr = nullptr;

	BandRig()
	{
		if (h.is_ready())
		{
			pane_ptr = &h.add_pane<edition2::GuiPaneEffect>();
			// init comes before build, and both results are kept for the tests to check, as a
			// constructor can't use ASSERT.
			init_ret = pane_ptr->init(h.gui());
			build_ret = pane_ptr->build(h.layout());
		}
	}
	// Though declared after the constructor, these values are set before its body runs. The -1
	// makes a skipped setup fail a check for 0.
	int init_ret = -1;
	int build_ret = -1;
};

TEST(Edition2GuiPaneEffectBand, EveryBandPlacesItsControlsAtTheSamePlaces)
{
	BandRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	ASSERT_EQ(0, rig.init_ret);
	ASSERT_EQ(0, rig.build_ret);
	pengui::CtrlGroupItem& group = rig.h.group();
	for (int b = 0; b < Band::NBR_BANDS; ++b)
	{
		Band& band = rig.pane_ptr->use_band(b);
		jx_lib::FilterTypeCtrl& ft = band.use_filter_type_ctrl();
		struct Place { char const* name; pengui::ControlInterface& ctrl; Coord2D pos; };
		// Equal places are intended: the two sub-type switches share (7, 54) and the four slope
		// switches share (60, 54).
		Place const place_arr [] = {
			{ "meter", band.use_vu_out(), Coord2D(52, 228) },
			{ "delay", band.use_delay_ctrl(), Coord2D(50, 21) },
			{ "delay link", band.use_delay_link_ind(), Coord2D(100, 24) },
			{ "cutoff", band.use_cutoff_knob(), Coord2D(19, 101) },
			{ "cutoff link", band.use_freq_link_ind(), Coord2D(9, 82) },
			{ "resonance", band.use_res_knob(), Coord2D(57, 101) },
			{ "fatness", band.use_fatness_knob(), Coord2D(94, 101) },
			{ "distortion level", band.use_dist_lvl_knob(), Coord2D(19, 152) },
			{ "distortion type", band.use_dist_type_knob(), Coord2D(57, 152) },
			{ "distortion density", band.use_dist_dens_knob(), Coord2D(94, 152) },
			{ "dry/wet", band.use_dry_wet_knob(), Coord2D(19, 203) },
			{ "pan", band.use_pan_knob(), Coord2D(57, 203) },
			{ "gain", band.use_gain_knob(), Coord2D(94, 203) },
			{ "type switch", ft.use_type_switch(), Coord2D(7, 39) },
			{ "biquad sub-type", ft.use_bq_sub_type_switch(), Coord2D(7, 54) },
			{ "comb sub-type", ft.use_cb_sub_type_switch(), Coord2D(7, 54) },
			{ "slope 6-36", ft.use_slope_6122436_switch(), Coord2D(60, 54) },
			{ "slope 12-36", ft.use_slope_122436_switch(), Coord2D(60, 54) },
			{ "slope 2p/4p", ft.use_slope_2p4p_switch(), Coord2D(60, 54) },
			{ "slope 6-18", ft.use_slope_61218_switch(), Coord2D(60, 54) },
			{ "fatness label", ft.use_label_tb(), Coord2D(79, 77) },
		};
		for (Place const& p : place_arr)
		{
			EXPECT_EQ(p.pos, p.ctrl.get_rel_coord()) << b << " " << p.name;
		}
		// Placed and shown, though only band 0's follow the links.
		EXPECT_GE(find_ctrl(group, band.use_delay_link_ind()), 0) << b;
		EXPECT_GE(find_ctrl(group, band.use_freq_link_ind()), 0) << b;
		EXPECT_GE(find_ctrl(group, band.use_vu_out()), 0) << b;
		pengui::TextBox& label = ft.use_label_tb();
		// The box is relative to the label's own place, hence the 0, 0; 35 and 11 are FATNESS_TB_W
		// and FATNESS_TB_H.
		EXPECT_EQ(pengui::Rect(0, 0, 35, 11), label.get_box()) << b;
		EXPECT_EQ(0x191610, label.get_font_color()) << b;
	}
}

TEST(Edition2GuiPaneEffectBand, TheBindingIsTheFirstEditionsWithAFaderForTheDelay)
{
	BandRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	mppi::MetaControlList& mcl = rig.h.gui().use_mcl();
	edition2::GuiPaneEffect& pane = *rig.pane_ptr;
	struct Case { int band; pengui::ControlInterface& ctrl; int index; };
	// The indices are written out, not computed, so a shift in the parameter layout is noticed.
	// From band 0 to band 3 the delay goes from 652 to 1075 and the pan from 779 to 1202, both by
	// 423, which is 141 for each band.
	Case const case_arr [] = {
		{ 3, pane.use_band(3).use_delay_ctrl(), 1075 },
		{ 3, pane.use_band(3).use_filter_type_ctrl(), 1089 },
		{ 3, pane.use_band(3).use_cutoff_knob(), 1090 },
		{ 3, pane.use_band(3).use_dist_lvl_knob(), 1146 },
		{ 3, pane.use_band(3).use_pan_knob(), 1202 },
		{ 0, pane.use_band(0).use_delay_ctrl(), 652 },
		{ 0, pane.use_band(0).use_pan_knob(), 779 },
		{ -1, pane.use_glob().use_delay_link_ff(), 632 },
		{ -1, pane.use_glob().use_freq_link_ff(), 633 },
		{ -1, pane.use_glob().use_freq_link_mode_ff(), 634 },
		{ -1, pane.use_glob().use_freq_link_ratio_knob(), 635 },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_EQ(&c.ctrl, mcl [size_t(c.index)].use_control()) << c.index;
	}
	pengui::ControlInterface& delay = pane.use_band(2).use_delay_ctrl();
	// delay is a plain ControlInterface reference, so the cast asks the object for its real kind
	// at run time.
	EXPECT_NE(nullptr, dynamic_cast<pengui::Fader*>(&delay));
}

TEST(Edition2GuiPaneEffectGlob, TheLinkPanePlacesItsIndicatorsAndShowsTheLinksOnThem)
{
	BandRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	Glob& glob = rig.pane_ptr->use_glob();
	pengui::CtrlGroupItem& group = rig.h.group();
	struct Place { char const* name; pengui::ControlInterface& ctrl; Coord2D pos; };
	Place const place_arr [] = {
		{ "delay link", glob.use_delay_link_ff(), Coord2D(38, 13) },
		{ "delay link led", glob.use_delay_link_ind(), Coord2D(12, 14) },
		{ "cutoff link", glob.use_freq_link_ff(), Coord2D(12, 55) },
		{ "cutoff link led", glob.use_freq_link_ind(), Coord2D(12, 34) },
		{ "link mode", glob.use_freq_link_mode_ff(), Coord2D(12, 74) },
		{ "link ratio", glob.use_freq_link_ratio_knob(), Coord2D(72, 69) },
	};
	for (Place const& p : place_arr)
	{
		EXPECT_EQ(p.pos, p.ctrl.get_rel_coord()) << p.name;
		// The order checks below rest on this one: find_ctrl gives -1 for a missing control, and
		// -1 + 1 would match a control at place 0.
		EXPECT_GE(find_ctrl(group, p.ctrl), 0) << p.name;
	}
	// Indicators after the four controls, the delay link's first.
	EXPECT_EQ(find_ctrl(group, glob.use_freq_link_ratio_knob()) + 1, find_ctrl(group, glob.use_delay_link_ind()));
	EXPECT_EQ(find_ctrl(group, glob.use_delay_link_ind()) + 1, find_ctrl(group, glob.use_freq_link_ind()));

	// Both calls go to the whole effect pane, which has to pass them on to the link pane and to
	// band 0.
	rig.pane_ptr->notify_delay_link(true);
	rig.pane_ptr->notify_freq_link(true);
	EXPECT_EQ(1.0, glob.use_delay_link_ind().get_val());
	EXPECT_EQ(1.0, glob.use_freq_link_ind().get_val());
	EXPECT_EQ(1.0, rig.pane_ptr->use_band(0).use_delay_link_ind().get_val());
	EXPECT_EQ(1.0, rig.pane_ptr->use_band(0).use_freq_link_ind().get_val());
	// Starts at 1, as band 0 was just seen to follow the links. The other bands' indicators must
	// stay at 0 while both links are on.
	for (int b = 1; b < Band::NBR_BANDS; ++b)
	{
		Band& band = rig.pane_ptr->use_band(b);
		EXPECT_EQ(0.0, band.use_delay_link_ind().get_val()) << b;
		EXPECT_EQ(0.0, band.use_freq_link_ind().get_val()) << b;
		EXPECT_EQ(0x3u, band.use_ctrl_mgr().get_transparency_mask()) << b;
	}
	rig.pane_ptr->notify_delay_link(false);
	EXPECT_EQ(0.0, glob.use_delay_link_ind().get_val());
	EXPECT_EQ(0.0, rig.pane_ptr->use_band(0).use_delay_link_ind().get_val());
}

// The bar meter reads its band's output; without the DSP root it stays
// where it is.
TEST(Edition2GuiPaneEffectBand, TheBarMeterReadsTheBandOutputOrStaysStill)
{
	BandRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	Band& band = rig.pane_ptr->use_band(1);
	EXPECT_EQ(&band.use_vu_out_listener(), band.use_vu_out().get_listener());
	// A bar along x, growing from the left.
	EXPECT_EQ(pengui::VuMeterRail::Type_HORIZONTAL, band.use_vu_out().get_type());
	EXPECT_EQ(1.0f, band.use_vu_out().get_amplitude());
	EXPECT_NE(0u, band.use_vu_out().get_pic_flags() & pengui::VuMeterRail::PicFlag_RAIL);
	EXPECT_FLOAT_EQ(0.01f, float(band.use_vu_out_listener().get_threshold()));
	// Sent by hand in place of a timer, so the listener reads the band's output at a known moment.
	band.use_vu_out_listener().send_custom_event(0, nullptr);
	// Silence: the floor of the scale.
	EXPECT_EQ(0.0, band.use_vu_out().get_val());
	// A listener that has read nothing keeps -1, as the orphan below shows, so 0 here proves that
	// the silent output was really read.
	EXPECT_EQ(0.0, band.use_vu_out_listener().get_last_pos());

	pengui::VuMeterRail rail;
	VuMeterBandListener orphan;
	orphan.set_index_band(1);
	orphan.set_type(VuMeterBandListener::Type_OUTPUT);
	orphan.set_ci(rail);
	rail.set_listener(&orphan);
	// The start value must not be 0: if the orphan took a missing DSP for silence, the meter would
	// drop from 0.25 to 0 and be noticed.
	rail.set_val_auto(0.25, 0);
	orphan.send_custom_event(0, nullptr);
	EXPECT_EQ(0.25, rail.get_val());
	EXPECT_EQ(-1.0, orphan.get_last_pos());
}

// A drag on a band's delay fader, as the window reports it, reaches the
// host as automation of the band's delay through the adapter.
TEST(Edition2GuiPaneEffectBand, ADragOnTheDelayFaderReachesTheHost)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	// A single band with index 2, built without the effect pane around it, so no other band lies
	// over the fader.
	auto& band = h.add_pane<Band>();
	ASSERT_EQ(0, band.init(h.gui(), 2));
	ASSERT_EQ(0, band.build(h.layout()));
	h.show_layout();
	h.open();
	// The band's base index plus the delay's offset gives the parameter that both the value check
	// and the automation check look for.
	int const index = band.get_band_base_index() + Band::Offset_DELAY;
	pengui::Fader& fader = band.use_delay_ctrl();
	double const before = fader.get_val();
	pengui::Rect const& box = fader.get_box();
	// The box is relative to the control, so its middle is added to the fader's absolute position
	// to press inside it.
	Coord2D const mid = fader.get_coord() + Coord2D((box.left + box.right) / 2, (box.top + box.bottom) / 2);
	h.drag(mid, -20);
	// Without this check a drag that missed the fader would pass the next one, as fader and
	// parameter would still agree on the old value.
	EXPECT_NE(before, fader.get_val());
	EXPECT_FLOAT_EQ(float(fader.get_val()), h.param(index).get_norm_val());
	bool found = false;
	for (plx_test::Automation const& a : PaneHarness::automation())
	{
		// One drag may cause several automation calls, so a single one with the delay's index is
		// enough.
		found = found || a._index == index;
	}
	EXPECT_TRUE(found) << PaneHarness::automation().size() << " automation calls";
}

TEST(Edition2GuiPaneEffectHarness, EachPaneDrawsAsItsCommittedPicture)
{
	// Band 0 follows the links and band 3 does not, so the two pictures, effect_band_0 and
	// effect_band_3, cover both kinds.
	for (int b : { 0, 3 })
	{
		std::string const name = "effect_band_" + std::to_string(b);
		// The lambda builds the pane in the harness it is handed; init has to come before build
		// here too.
		expect_pane_golden(name.c_str(), [b] (PaneHarness& h) {
			auto& p = h.add_pane<Band>();
			p.init(h.gui(), b);
			p.build(h.layout());
		});
	}
	expect_pane_golden("effect_glob", [] (PaneHarness& h) {
		auto& p = h.add_pane<Glob>();
		p.init(h.gui());
		p.build(h.layout());
	});
	// The bands lie one upon the other in the full pane, so this picture covers their combination
	// with the link pane, which the single pictures can't show.
	expect_pane_golden("effect_pane", [] (PaneHarness& h) {
		auto& p = h.add_pane<edition2::GuiPaneEffect>();
		p.init(h.gui());
		p.build(h.layout());
	});
}

}  // namespace
