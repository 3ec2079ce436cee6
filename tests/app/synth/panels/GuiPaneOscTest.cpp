/*
 * Covers the oscillator pane as a whole, where the global controls, the two oscillator items and
 * the mix panes share one control group with two layered pictures. OscRig runs init, build and
 * show_layout in that order and keeps the return codes for a test to check. The group tests work
 * by position, so they fix the stacking order as well as the number of controls. GuiPaneOscPlMgr
 * is tested without any pane, on a bare seven-layer picture. The closing test draws the pane at
 * both levels and compares it with stored pictures.
 */
#include "synth/panels/GuiPaneOsc.h"

#include "app/synth/support/PaneHarness.h"

#include "mppi/editor/MetaControlList.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace
{

using pengui::Coord2D;
using plx_test::PaneHarness;

// Both return codes start at -1 and the pane pointer at null, so a rig whose harness was not ready
// cannot pass for a successful build.
struct OscRig
{
	OscRig()
	{
		if (h.is_ready())
		{
			pane = &h.add_pane<GuiPaneOsc>();
			init_ret = pane->init(h.gui());
			build_ret = pane->build(h.layout());
			h.show_layout();
		}
	}
	PaneHarness h;
	GuiPaneOsc* pane = nullptr;
	int init_ret = -1;
	int build_ret = -1;
};

TEST(GuiPaneOsc, the_pictures_go_on_top_and_the_expert_level_adds_both_items_controls)
{
	OscRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	EXPECT_EQ(0, rig.init_ret);
	EXPECT_EQ(0, rig.build_ret);
	pengui::CtrlGroupItem& g = rig.h.group();
	// Global 4 + 8 meters, items 6 + 6, noise 4, ring modulation 4, sub 8,
	// oscillator mix 11, the two pictures.
	int const n = g.get_nbr_controls();
	// The sum is 53. Keeping it split by pane shows at once which term to change when a pane gains
	// or loses a control.
	ASSERT_EQ(12 + 12 + 4 + 4 + 8 + 11 + 2, n);
	EXPECT_EQ(&rig.pane->use_mix_pl(), g.use_control(n - 1));
	EXPECT_EQ(&rig.pane->use_osc_pl(), g.use_control(n - 2));
	EXPECT_EQ(Coord2D(148, 131), rig.pane->use_osc_pl().get_rel_coord());
	EXPECT_EQ(Coord2D(110, 37), rig.pane->use_mix_pl().get_rel_coord());
	rig.pane->set_ui_level_expert(true);
	// Seven expert controls per item are appended behind the two pictures, item 0 first. They take
	// positions n to n + 13, and leaving the level removes exactly these.
	EXPECT_EQ(n + 14, g.get_nbr_controls());
	EXPECT_EQ(&rig.pane->use_osc_pane(1).use_sync_style()._ctrl, g.use_control(n + 13));
	EXPECT_EQ(&rig.pane->use_osc_pane(0).use_sync_speed()._ctrl, g.use_control(n));
	rig.pane->set_ui_level_expert(false);
	EXPECT_EQ(n, g.get_nbr_controls());
	// Until something passes them levels, the pictures show no layer.
	EXPECT_EQ(7, rig.pane->use_osc_pl().get_nbr_pic());
	EXPECT_EQ(16, rig.pane->use_mix_pl().get_nbr_pic());
	EXPECT_EQ(&rig.pane->use_mix_pl(), rig.pane->use_mix_pl_mgr().use_layer());
}

TEST(GuiPaneOscGlobal, the_voice_controls_and_meters)
{
	OscRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	GuiPaneOscGlobal& g = rig.pane->use_global_pane();
	mppi::MetaControlList& mcl = rig.h.gui().use_mcl();
	EXPECT_EQ(&g.use_vca()._ctrl, mcl [390].use_control());
	EXPECT_EQ(&g.use_cutoff()._ctrl, mcl [234].use_control());
	EXPECT_EQ(&g.use_reso()._ctrl, mcl [248].use_control());
	EXPECT_EQ(&g.use_flt_type()._ctrl, mcl [233].use_control());
	EXPECT_EQ(Coord2D(17, 98), g.use_vca()._ctrl.get_rel_coord());
	EXPECT_EQ(Coord2D(198, 157), g.use_flt_type()._ctrl.get_rel_coord());
	// The cutoff's notches are ready for note names: 0 first, 1 last.
	std::vector<double> const& notches = g.use_cutoff()._listener.use_notch_list();
	ASSERT_GT(notches.size(), 2u);
	EXPECT_EQ(0.0, notches.front());
	EXPECT_EQ(1.0, notches.back());
	// Buses are numbered by their place in the parameters, not from top to bottom: bus 2 lies
	// highest, at 29. The bands do run downwards, 76 apart.
	std::array<int, 4> const bus_y { 124, 176, 29, 250 };
	std::array<int, 4> const band_y { 31, 107, 183, 259 };
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_EQ(Coord2D(2, bus_y [size_t(k)]), g.use_bus_meter(k)._ctrl.get_rel_coord()) << k;
		EXPECT_EQ(Coord2D(141, band_y [size_t(k)]), g.use_band_meter(k)._ctrl.get_rel_coord()) << k;
		// The listener must point at the meter's own control, or levels would be shown on another
		// meter.
		EXPECT_EQ(&g.use_bus_meter(k)._ctrl, g.use_bus_meter(k)._listener.use_ci()) << k;
		EXPECT_EQ(&g.use_band_meter(k)._ctrl, g.use_band_meter(k)._listener.use_ci()) << k;
	}
}

TEST(GuiPaneOscPlMgr, the_source_picture_shows_balance_spread_noise_and_sub)
{
	pengui::PicLayer layer;
	pengui::Picture pic;
	for (int k = 0; k < 7; ++k)
	{
		// The same blank picture serves for every layer, as the test reads nothing but the alpha
		// values. They start at 0, so whatever is non-zero later was set by the manager.
		layer.add_pic(pic, 0.0f);
	}
	GuiPaneOscPlMgr mgr;
	mgr.init(layer);
	// The state after init equals balance 0.5 with spread 1.0: oscillator 1 fully left, oscillator
	// 2 fully right. It is stored but not drawn.
	EXPECT_EQ((GuiPaneOscPlMgr::OscBal { 1, 0, 0, 1 }), mgr.get_osc_disp());
	for (int k = 0; k < 7; ++k)
	{
		EXPECT_EQ(0.0f, layer.get_alpha(k)) << k;
	}
	struct Case { double bal, spread, noise_gain, noise_bal, sub; std::array<float, 7> alpha; };
	// Layers 1, 3, 0, 2 show oscillator 1 left and right, oscillator 2 left
	// and right. Values that show what init set draw nothing.
	for (Case const& c : {
		// One manager runs through all cases, so their order matters. The first repeats the state
		// set by init and the picture stays blank, while the last has the same balance and spread
		// but follows other values and is drawn. Layers 4 and 5 are noise left and right: gain 0.5
		// with balance 0.75 leaves the right at 0.5 and halves the left to 0.25.
		Case { 0.5, 1.0, 0.0, 0.5, 0.0, { 0, 0, 0, 0, 0, 0, 0 } },
		Case { 0.0, 1.0, 0.0, 0.5, 0.0, { 0, 1, 0, 0, 0, 0, 0 } },
		Case { 1.0, 0.0, 0.0, 0.5, 0.0, { 0.5, 0, 0.5, 0, 0, 0, 0 } },
		Case { 0.5, 0.0, 1.0, 0.0, 0.25, { 0.5, 0.5, 0.5, 0.5, 1, 0, 0.25 } },
		Case { 0.5, 1.0, 0.5, 0.75, 1.0, { 0, 1, 1, 0, 0.25, 0.5, 1 } } })
	{
		mgr.set_osc_bal(c.bal);
		mgr.set_osc_spread(c.spread);
		mgr.set_noise_gain(c.noise_gain);
		mgr.set_noise_bal(c.noise_bal);
		mgr.set_sub_gain(c.sub);
		for (int k = 0; k < 7; ++k)
		{
			EXPECT_FLOAT_EQ(c.alpha [size_t(k)], layer.get_alpha(k)) << k << " bal " << c.bal << " spread " << c.spread;
		}
	}
	// Before init there is nothing to draw on.
	GuiPaneOscPlMgr lone;
	// The level is still remembered without a layer, so the call must do no more than skip the
	// drawing.
	lone.set_sub_gain(1.0);
	EXPECT_EQ(1.0f, lone.get_sub_level());
}

TEST(GuiPaneOsc, draws_as_its_committed_picture_at_both_levels)
{
	for (bool expert : { false, true })
	{
		plx_test::expect_in_own_process([expert] {
			PaneHarness h(true);
			if (!h.is_ready())
			{
				// A lambda that returns a value cannot use the ASSERT macros, so a harness that is
				// not ready is reported through the returned text.
				return std::string("no plug-in");
			}
			GuiPaneOsc& pane = h.add_pane<GuiPaneOsc>();
			pane.init(h.gui());
			pane.build(h.layout());
			pane.set_ui_level_expert(expert);
			h.show_layout();
			h.open();
			return h.compare_centre_with_golden(expert ? "pane_osc_expert" : "pane_osc_basic");
		});
	}
}

}  // namespace
