// The second edition's oscillator pane built by the pane harness: its value
// table against the first edition's, the controls its items show, the
// shorter sample name, the picture of the sources and the bar meters.
#include "synth/edition2/GuiPaneOsc.h"

#include "support/PaneHarness.h"
#include "support/PaneTable.h"

#include "synth/panels/GuiPaneOsc.h"
#include "synth/engine/JXVarnixBkg.h"

#include "mppi/editor/MetaControlList.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Knob.h"
#include "sys/FileOp.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

using pengui::Coord2D;
using plx_test::edition2::Kind;
using plx_test::edition2::PaneHarness;
using plx_test::edition2::PaneRow;
using Item = edition2::GuiPaneOscItem;
using Item1 = ::GuiPaneOscItem;
using Global = edition2::GuiPaneOscGlobal;
using Global1 = ::GuiPaneOscGlobal;

// Builds the whole oscillator pane at the chosen level. When the harness is not ready, pane stays
// null and both return codes stay -1, so tests check is_ready() before they touch the pane.
struct OscRig
{
	explicit OscRig(bool expert = false)
	{
		if (h.is_ready())
		{
			pane = &h.add_pane<edition2::GuiPaneOsc>();
			init_ret = pane->init(h.gui());
			build_ret = pane->build(h.layout());
			// The level is set after the build, because the expert controls are added behind those
			// the build put in the group, and before the layout is shown.
			pane->set_ui_level_expert(expert);
			h.show_layout();
		}
	}
	// Searches the group by address and returns the control's index, or -1 when the group does not
	// hold it. Tests use the -1 to prove that a control exists but is not shown.
	int find(pengui::ControlInterface const& ctrl)
	{
		for (int k = 0; k < h.group().get_nbr_controls(); ++k)
		{
			if (h.group().use_control(k) == &ctrl)
			{
				return k;
			}
		}
		return -1;
	}
	PaneHarness h;
	edition2::GuiPaneOsc* pane = nullptr;
	// Starts at -1 and not 0, so a rig that never ran init cannot pass for a successful one.
	int init_ret = -1;
	int build_ret = -1;
};

TEST(Edition2GuiPaneOscItem, BothItemsTakeThisEditionsPlacesKindsAndSkins)
{
	// The expert level is needed here, as seven of the controls in each item's table join the
	// group at that level alone.
	OscRig rig(true);
	ASSERT_TRUE(rig.h.is_ready());
	ASSERT_EQ(0, rig.init_ret);
	ASSERT_EQ(0, rig.build_ret);
	// Both items are held to the same coordinates, since they lie on top of one another. The index
	// i enters the table through the first edition's status place, which moves by an offset per
	// item.
	for (int i = 0; i < 2; ++i)
	{
		SCOPED_TRACE(i);
		Item& it = rig.pane->use_osc_pane(i);
		plx_test::edition2::expect_rows({
			{ "slave coarse", &it.use_slave_coarse()._ctrl, Kind::KNOB, "kn_37", Coord2D(38, 96),
			  Coord2D(Item1::OSC_SLAVE_COARSE_CTRL_X, Item1::OSC_SLAVE_COARSE_CTRL_Y) },
			{ "slave fine", &it.use_slave_fine()._ctrl, Kind::KNOB, "kn_48", Coord2D(67, 109),
			  Coord2D(Item1::OSC_SLAVE_FINE_CTRL_X, Item1::OSC_SLAVE_FINE_CTRL_Y) },
			{ "master coarse", &it.use_master_coarse()._ctrl, Kind::KNOB, "kn_37", Coord2D(38, 52),
			  Coord2D(Item1::OSC_MASTER_COARSE_CTRL_X, Item1::OSC_MASTER_COARSE_CTRL_Y) },
			{ "master fine", &it.use_master_fine()._ctrl, Kind::KNOB, "kn_48", Coord2D(67, 65),
			  Coord2D(Item1::OSC_MASTER_FINE_CTRL_X, Item1::OSC_MASTER_FINE_CTRL_Y) },
			{ "sync speed", &it.use_sync_speed()._ctrl, Kind::KNOB, "kn_37", Coord2D(163, 96),
			  Coord2D(Item1::OSC_SYNC_SPEED_CTRL_X, Item1::OSC_SYNC_SPEED_CTRL_Y) },
			{ "sync position", &it.use_sync_pos()._ctrl, Kind::KNOB, "kn_37", Coord2D(109, 96),
			  Coord2D(Item1::OSC_SYNC_POS_CTRL_X, Item1::OSC_SYNC_POS_CTRL_Y) },
			// Knobs where the first edition has faders.
			{ "pitch link", &it.use_pitch_link()._ctrl, Kind::KNOB, "kn_47", Coord2D(204, 57),
			  Coord2D(Item1::OSC_P2PBRT_LNK_CTRL_X, Item1::OSC_P2PBRT_LNK_CTRL_Y) },
			{ "speed link", &it.use_speed_link()._ctrl, Kind::KNOB, "kn_47", Coord2D(204, 103),
			  Coord2D(Item1::OSC_P2SPS_LNK_CTRL_X, Item1::OSC_P2SPS_LNK_CTRL_Y) },
			{ "auto-gain", &it.use_auto_gain()._ctrl, Kind::KNOB, "kn_47", Coord2D(235, 71),
			  Coord2D(Item1::OSC_AUTO_GAIN_CTRL_X, Item1::OSC_AUTO_GAIN_CTRL_Y) },
			{ "playback mode", &it.use_pbk_mode()._ctrl, Kind::FLIP_FLOP, "ff_04", Coord2D(118, 45),
			  Coord2D(Item1::OSC_PBK_MODE_CTRL_X, Item1::OSC_PBK_MODE_CTRL_Y) },
			{ "sync style", &it.use_sync_style()._ctrl, Kind::FLIP_FLOP, "ff_04", Coord2D(168, 45),
			  Coord2D(Item1::OSC_SYNC_TYPE_CTRL_X, Item1::OSC_SYNC_TYPE_CTRL_Y) },
			// Both status pictures at one place, unlike the first edition's.
			{ "status", &it.use_status(), Kind::PIC_LAYER, "pl_02", Coord2D(244, 17),
			  Coord2D(Item1::OSC_SAMPLE_STATE_CTRL_X + i * Item1::OSC_SAMPLE_STATE_OFFSET_X,
			          Item1::OSC_SAMPLE_STATE_CTRL_Y + i * Item1::OSC_SAMPLE_STATE_OFFSET_Y) } });
		EXPECT_EQ(4, it.use_status().get_nbr_pic());
		EXPECT_EQ(73u, it.use_coarse_notch_list().size());
		// The loop is bound and follows its parameter, but is never shown.
		EXPECT_EQ(-1, rig.find(it.use_loop()._ctrl));
		// The binding is looked up by computed index, which for item 1 is the 232 that the next
		// test spells out.
		EXPECT_EQ(&it.use_loop()._ctrl,
		          rig.h.gui().use_mcl() [size_t(Item::compute_index(i, Item::Offset_LOOP))].use_control());

		pengui::TextBox& name = it.use_sample_name();
		EXPECT_EQ(Coord2D(69, 12), name.get_rel_coord());
		EXPECT_EQ(pengui::Rect(0, 0, 171, 12), name.get_box());
		EXPECT_EQ(0x101808, name.get_font_color());
		// Pins the first edition's text colour as well, to show that the 0x101808 above is a real
		// difference between the two.
		EXPECT_EQ(0x3E3E3E, Item1::SAMPLE_TEXT_COLOR);
		EXPECT_EQ(std::string("<No selected sample>"), name.get_text());
	}
}

TEST(Edition2GuiPaneOscItem, BindsTheSameHostParametersAsTheFirstEdition)
{
	// Built at the basic level on purpose: the pitch link, auto-gain, sync style and playback mode
	// are not in the group then, yet they must already be bound to their parameters.
	OscRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	mppi::MetaControlList& mcl = rig.h.gui().use_mcl();
	Item& it = rig.pane->use_osc_pane(1);
	struct Case { int index; pengui::ControlInterface* ctrl_ptr; };
	for (Case const& c : { Case { 117, &it.use_master_coarse()._ctrl }, Case { 145, &it.use_slave_coarse()._ctrl },
	                       Case { 201, &it.use_pitch_link()._ctrl }, Case { 229, &it.use_auto_gain()._ctrl },
	                       Case { 230, &it.use_sync_style()._ctrl }, Case { 231, &it.use_pbk_mode()._ctrl },
	                       Case { 232, &it.use_loop()._ctrl } })
	{
		EXPECT_EQ(c.ctrl_ptr, mcl [size_t(c.index)].use_control()) << c.index;
	}
	// The same control of item 0 sits at index 1 against 117 for item 1, so the two items'
	// parameters are 116 apart.
	EXPECT_EQ(&rig.pane->use_osc_pane(0).use_master_coarse()._ctrl, mcl [1].use_control());
}

// Only the four transposition knobs, the status and the name at the basic
// level; the expert level adds the seven others of each item on top.
TEST(Edition2GuiPaneOsc, OnePictureLayerAndTheExpertControlsOnTop)
{
	OscRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	pengui::CtrlGroupItem& g = rig.h.group();
	// Global 4 + 4 bars, items 6 + 6, noise 4, ring modulation 4, sub 8,
	// oscillator mix 11, the oscillators' picture.
	int const n = g.get_nbr_controls();
	// The sum is 48. An item counts 6 at this level: four transposition knobs, the status and the
	// name.
	ASSERT_EQ(8 + 12 + 4 + 4 + 8 + 11 + 1, n);
	// The picture is the last control of the basic level, so what the expert level appends comes
	// after it.
	EXPECT_EQ(&rig.pane->use_osc_pl(), g.use_control(n - 1));
	// The mixer picture is left out of the group, but its manager still points to it, as the next
	// check shows.
	EXPECT_EQ(-1, rig.find(rig.pane->use_mix_pl()));
	EXPECT_EQ(&rig.pane->use_mix_pl(), rig.pane->use_mix_pl_mgr().use_layer());
	EXPECT_EQ(Coord2D(edition2::GuiPaneOsc::OSC_PL_X, edition2::GuiPaneOsc::OSC_PL_Y), Coord2D(108, 97));
	EXPECT_EQ(Coord2D(108, 97), rig.pane->use_osc_pl().get_rel_coord());
	EXPECT_EQ(plx_test::edition2::skin_box("pl_04"), rig.pane->use_osc_pl().get_box());
	EXPECT_EQ(4, rig.pane->use_osc_pl().get_nbr_pic());

	rig.pane->set_ui_level_expert(true);
	// Seven more for each item, 48 + 14 = 62. Item 0 takes n to n + 6 and item 1 takes n + 7 to n
	// + 13, which is why the first and last of them are checked.
	ASSERT_EQ(n + 14, g.get_nbr_controls());
	EXPECT_EQ(&rig.pane->use_osc_pane(0).use_sync_speed()._ctrl, g.use_control(n));
	EXPECT_EQ(&rig.pane->use_osc_pane(1).use_sync_style()._ctrl, g.use_control(n + 13));
	EXPECT_TRUE(rig.pane->use_global_pane().is_ui_level_expert());
	rig.pane->set_ui_level_expert(false);
	// Going back must remove exactly those 14, or repeated switching would pile up controls.
	EXPECT_EQ(n, g.get_nbr_controls());
}

TEST(Edition2GuiPaneOscItem, SampleNamesAreCutAtTwentySevenCharacters)
{
	OscRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	Item& it = rig.pane->use_osc_pane(0);
	EXPECT_EQ(27, Item::OSC_SAMPLE_NAME_MAX_LEN);
	EXPECT_EQ(30, Item1::OSC_SAMPLE_NAME_MAX_LEN);
	std::string const sep(1, sys::FileOp::FILE_DELIMITER);
	struct Case { std::string path; size_t max_len; };
	// The first name is 9 characters long and fits as it is. The second has 25 letters plus
	// ".wav", 29 in all, so it must be cut. The third is a 45-character path ending in a
	// 20-character file name. The checks ask for a text that is not empty and not over the limit,
	// and leave open where it is cut.
	for (Case const& c : {
		Case { "short.wav", 9 },
		Case { "abcdefghijklmnopqrstuvwxy.wav", 27 },
		Case { sep + "far" + sep + "away" + sep + "in" + sep + "some" + sep + "folder" + sep + "long_sample_name.wav", 27 } })
	{
		// The paths are written with the system's delimiter, while the pane is given the portable
		// form, hence the conversion.
		it.set_osc_sample_filename(sys::FileOp::conv_path_sys_to_port(c.path).c_str());
		std::string const shown = it.use_sample_name().get_text();
		EXPECT_LE(shown.size(), c.max_len) << c.path << " -> " << shown;
		EXPECT_FALSE(shown.empty()) << c.path;
	}
	// A null name is valid input and brings back the placeholder text.
	it.set_osc_sample_filename(nullptr);
	EXPECT_EQ(std::string("<No selected sample>"), it.use_sample_name().get_text());
}

TEST(Edition2GuiPaneOscGlobal, VoiceControlsInAColumnAndABarMeterPerBus)
{
	OscRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	Global& g = rig.pane->use_global_pane();
	plx_test::edition2::expect_rows({
		{ "VCA", &g.use_vca()._ctrl, Kind::KNOB, "kn_37", Coord2D(35, 39),
		  Coord2D(Global1::OSC_VCA_GAIN_CTRL_X, Global1::OSC_VCA_GAIN_CTRL_Y) },
		{ "cutoff", &g.use_cutoff()._ctrl, Kind::KNOB, "kn_37", Coord2D(35, 114),
		  Coord2D(Global1::OSC_FLT_FREQ_CTRL_X, Global1::OSC_FLT_FREQ_CTRL_Y) },
		{ "resonance", &g.use_reso()._ctrl, Kind::KNOB, "kn_37", Coord2D(35, 174),
		  Coord2D(Global1::OSC_FLT_Q_CTRL_X, Global1::OSC_FLT_Q_CTRL_Y) },
		{ "filter type", &g.use_flt_type()._ctrl, Kind::SWITCH, "sw_33", Coord2D(13, 217),
		  Coord2D(Global1::OSC_FLT_TYPE_CTRL_X, Global1::OSC_FLT_TYPE_CTRL_Y) } });
	mppi::MetaControlList& mcl = rig.h.gui().use_mcl();
	EXPECT_EQ(&g.use_vca()._ctrl, mcl [390].use_control());
	EXPECT_EQ(&g.use_cutoff()._ctrl, mcl [234].use_control());
	EXPECT_EQ(&g.use_reso()._ctrl, mcl [248].use_control());
	EXPECT_EQ(&g.use_flt_type()._ctrl, mcl [233].use_control());
	// The last cutoff notch must be the very top of the normalised range.
	EXPECT_EQ(1.0, g.use_cutoff()._listener.use_notch_list().back());

	// Vertical bars growing from the bottom, where the first edition has LED
	// rows down the left side.
	std::array<int, 4> const x { 102, 148, 57, 12 };
	for (int k = 0; k < 4; ++k)
	{
		Global::Meter& m = g.use_bus_meter(k);
		EXPECT_EQ(Coord2D(x [size_t(k)], 217), m._ctrl.get_rel_coord()) << k;
		EXPECT_NE(Coord2D(Global1::VU_SYNTH_BUS_CTRL_X, Global1::VuSbYArray [size_t(k)]), m._ctrl.get_rel_coord()) << k;
		EXPECT_EQ(plx_test::edition2::skin_box("vr_07"), m._ctrl.get_box()) << k;
		EXPECT_EQ(pengui::VuMeterRail::Type_VERTICAL, m._ctrl.get_type()) << k;
		EXPECT_EQ(-1.0f, m._ctrl.get_amplitude()) << k;
		// Control and listener must point at each other: the listener moves the bar, and the bar
		// reports to the listener.
		EXPECT_EQ(&m._ctrl, m._listener.use_ci()) << k;
		EXPECT_EQ(&m._listener, m._ctrl.get_listener()) << k;
		EXPECT_NE(-1, rig.find(m._ctrl)) << k;
	}
}

// A bar meter fed by no DSP part stays where it is at every tick.
TEST(Edition2GuiPaneOscGlobal, ABarWithoutItsDspRootStaysStill)
{
	// Declared before the meter, so it is destroyed after it. That is why the meter's control has
	// to be erased from the group by hand at the end.
	pengui::CtrlGroupItem group;
	Global::Meter m;
	m._listener.set_index_mix_input(0);
	// The null pointer stands in the place of the DSP root. The control must still be hung in the
	// group, which the count of 1 confirms.
	m.hang(Coord2D(12, 217), nullptr, group);
	// A value other than 0, so that a tick resetting the bar would be noticed. 0.25 is exact in
	// binary, which allows the plain equality below.
	m._ctrl.set_val_auto(0.25, 0);
	for (int k = 0; k < 3; ++k)
	{
		m._listener.send_custom_event(0, nullptr);
	}
	EXPECT_EQ(0.25, m._ctrl.get_val());
	EXPECT_EQ(1, group.get_nbr_controls());
	// Takes the control out while the meter is still alive, as the group would otherwise outlast a
	// control it still refers to.
	group.erase(0);
}

// The oscillators' picture has four layers: the noise and the sub-oscillator
// are not shown, whatever their levels.
TEST(Edition2GuiPaneOscPlMgr, OnlyTheOscillatorLevelsMoveThePicture)
{
	OscRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	pengui::PicLayer& layer = rig.pane->use_osc_pl();
	GuiPaneOscPlMgr& mgr = rig.pane->use_osc_pl_mgr();
	// Returns a copy of the four alphas, so a snapshot taken earlier is not changed by later calls
	// on the layer.
	auto alphas = [&layer] {
		std::array<float, 4> a {};
		for (int k = 0; k < 4; ++k)
		{
			a [size_t(k)] = layer.get_alpha(k);
		}
		return a;
	};
	std::array<float, 4> const before = alphas();
	mgr.set_noise_gain(1.0);
	mgr.set_noise_bal(0.0);
	mgr.set_sub_gain(0.75);
	EXPECT_EQ(before, alphas());
	// The manager still keeps the levels it was given, although the picture does not show them:
	// gain 1 with balance 0 puts the full noise level on side 0.
	EXPECT_EQ(0.75f, mgr.get_sub_level());
	EXPECT_EQ(1.0f, mgr.get_noise_level(0));
	mgr.set_osc_spread(0.0);
	EXPECT_NE(before, alphas());
	std::array<float, 4> const spread = alphas();
	mgr.set_osc_bal(1.0);
	EXPECT_NE(spread, alphas());
	// Layers 1, 3, 0, 2: oscillator 1 gone, oscillator 2 in the middle.
	EXPECT_FLOAT_EQ(0.0f, layer.get_alpha(1));
	EXPECT_FLOAT_EQ(0.0f, layer.get_alpha(3));
	// Balance 1 gives the whole level to oscillator 2, and spread 0 shares it evenly between its
	// two layers, 0.5 each.
	EXPECT_FLOAT_EQ(0.5f, layer.get_alpha(0));
	EXPECT_FLOAT_EQ(0.5f, layer.get_alpha(2));
}

// A click on the playback-mode flip-flop, as the window reports it, reaches
// the host as automation of the oscillator's parameter through the adapter,
// and dims or lights the pots that only act in sync mode.
TEST(Edition2GuiPaneOscItem, AClickOnTheModeFlipFlopReachesTheHost)
{
	// The flip-flop joins the group at the expert level, so a click could not reach it at the
	// basic one.
	OscRig rig(true);
	ASSERT_TRUE(rig.h.is_ready());
	rig.h.open();
	Item& it = rig.pane->use_osc_pane(1);
	pengui::FlipFlop& ff = it.use_pbk_mode()._ctrl;
	int const index = Item::compute_index(1, Item::Offset_PBK_MODE);
	// The click must toggle, so the expected value is the opposite of the present one: from 0 it
	// is 1, from 1 it is 0. The test then does not depend on the default mode.
	float const want = (ff.get_val() < 0.5) ? 1.0f : 0.0f;
	rig.h.drag(PaneHarness::hit_point(ff) + Coord2D(1, 1), 0);
	EXPECT_EQ(double(want), ff.get_val());
	EXPECT_EQ(want, rig.h.param(index).get_norm_val());
	bool found = false;
	// Looks for one call with the right index and value anywhere in the record, so other
	// automation calls do not disturb the test.
	for (plx_test::Automation const& a : PaneHarness::automation())
	{
		found = found || (a._index == index && a._val == want);
	}
	EXPECT_TRUE(found) << PaneHarness::automation().size() << " automation calls";
	// Both items' flip-flops lie on one another; item 1's is on top and
	// took the click alone.
	EXPECT_NE(want, rig.h.param(Item::compute_index(0, Item::Offset_PBK_MODE)).get_norm_val());
	// Mode 0 must set the mask of the sync-only controls and mode 1 must clear it.
	EXPECT_EQ((want < 0.5f) ? PbkModeMgr::SYNC_ONLY_MASK : 0u, it.use_ctrl_mgr().get_mask());
}

TEST(Edition2GuiPaneOsc, DrawsAsItsCommittedPictureAtBothLevels)
{
	for (bool expert : { false, true })
	{
		// Each level is drawn in a process of its own, so no state passes from the basic run to
		// the expert one. The lambda copies the flag, as it must not rely on the loop variable.
		plx_test::expect_in_own_process([expert] {
			PaneHarness h;
			if (!h.is_ready())
			{
				// The lambda reports failure through its returned string, because the fatal test
				// macros work only in functions that return void.
				return std::string("no plug-in");
			}
			auto& pane = h.add_pane<edition2::GuiPaneOsc>();
			pane.init(h.gui());
			pane.build(h.layout());
			// Keeps the rig's order: build, then the level, then the layout, with the window
			// opened before the picture is compared.
			pane.set_ui_level_expert(expert);
			h.show_layout();
			h.open();
			return h.compare_centre_with_golden(expert ? "pane_osc_expert" : "pane_osc_basic");
		});
	}
}

}  // namespace
