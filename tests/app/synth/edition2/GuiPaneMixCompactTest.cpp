// The second edition's mixer and routing panes built by the pane harness:
// faders where the first edition has knobs, this edition's places and skins,
// the same host parameters.
#include "synth/edition2/GuiPaneMixNoise.h"
#include "synth/edition2/GuiPaneMixOsc.h"
#include "synth/edition2/GuiPaneMixPath.h"
#include "synth/edition2/GuiPaneMixRm.h"
#include "synth/edition2/GuiPaneMixSub.h"

#include "support/PaneHarness.h"
#include "support/PaneTable.h"

#include "synth/panels/GuiPaneMixNoise.h"
#include "synth/panels/GuiPaneMixOsc.h"
#include "synth/panels/GuiPaneMixPath.h"
#include "synth/panels/GuiPaneMixRm.h"
#include "synth/panels/GuiPaneMixSub.h"

#include "mppi/editor/MetaControlList.h"
#include "pengui/CtrlGroupItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

using pengui::Coord2D;
using plx_test::edition2::Kind;
using plx_test::edition2::PaneHarness;
using plx_test::edition2::expect_pane_golden;
using plx_test::edition2::PaneRow;

// All five panes built into one layout, in the order the oscillator and
// effect panes build them.
struct MixRig
{
	// Member initialisers have already added the panes to the harness when this body runs, so it
	// only has to drive init and build and collect their results.
	MixRig()
	{
		// With a harness that is not ready, ret stays 0, the same value as a clean run. Tests must
		// therefore assert is_ready() before they read anything from ret.
		if (!h.is_ready())
		{
			return;
		}
		// The five inits come before the first build, and the build order fixes each control's
		// index in the group: noise 0 to 3, ring modulation 4 to 7, sub 8 to 15, oscillators 16 to
		// 26, routing 27 to 30. Reordering the builds breaks the index checks in the tests below.
		for (auto step : std::initializer_list<std::function<int ()>> {
			[&] { return noise.init(h.gui()); }, [&] { return rm.init(h.gui()); },
			[&] { return sub.init(h.gui()); }, [&] { return osc.init(h.gui()); },
			[&] { return path.init(h.gui()); },
			[&] { return noise.build(h.layout()); }, [&] { return rm.build(h.layout()); },
			[&] { return sub.build(h.layout()); }, [&] { return osc.build(h.layout()); },
			[&] { return path.build(h.layout()); } })
		{
			// Or-ing keeps a failure from being overwritten by a later success: 0, then -1, then 0
			// leaves -1. The steps after a failed one still run.
			ret |= step();
		}
		h.show_layout();
	}
	// Must stay the first member: the references below are initialised in declaration order by
	// calling add_pane on it.
	PaneHarness h;
	edition2::GuiPaneMixNoise& noise = h.add_pane<edition2::GuiPaneMixNoise>();
	edition2::GuiPaneMixRm& rm = h.add_pane<edition2::GuiPaneMixRm>();
	edition2::GuiPaneMixSub& sub = h.add_pane<edition2::GuiPaneMixSub>();
	edition2::GuiPaneMixOsc& osc = h.add_pane<edition2::GuiPaneMixOsc>();
	edition2::GuiPaneMixPath& path = h.add_pane<edition2::GuiPaneMixPath>();
	// Initialised before the constructor body, so the or-ing there starts from 0.
	int ret = 0;
};

// Single rows of faders 7 pixels apart on y 188, where the first edition has
// grids of knobs.
TEST(Edition2GuiPaneMix, GainFadersLieInRowsAtTheTablesPlaces)
{
	// Entries 0 to 3 are the left row, 111 + 7 * i, and entries 4 to 7 the right row, 157 + 7 * i.
	// The tables are static, so this test needs no harness.
	std::array<Coord2D, 8> const osc { Coord2D(111, 188), Coord2D(118, 188), Coord2D(125, 188), Coord2D(132, 188),
	                                   Coord2D(157, 188), Coord2D(164, 188), Coord2D(171, 188), Coord2D(178, 188) };
	std::array<Coord2D, 4> const sub { Coord2D(66, 188), Coord2D(73, 188), Coord2D(80, 188), Coord2D(87, 188) };
	std::array<Coord2D, 4> const rm { Coord2D(21, 188), Coord2D(28, 188), Coord2D(35, 188), Coord2D(42, 188) };
	EXPECT_EQ(osc, edition2::GuiPaneMixOsc::_ctrl_coord_arr);
	EXPECT_EQ(sub, edition2::GuiPaneMixSub::_mix_coord_arr);
	EXPECT_EQ(rm, edition2::GuiPaneMixRm::_mix_coord_arr);
	for (int i = 0; i < 4; ++i)
	{
		using O = edition2::GuiPaneMixOsc;
		// The literal table is also tied to the named constants: for i = 3 the two rows must end
		// at x 132 and 178.
		EXPECT_EQ(Coord2D(O::ROW_1_X + O::ROW_DELTA_X * i, O::LINE_1_Y), osc [size_t(i)]) << i;
		EXPECT_EQ(Coord2D(O::ROW_2_X + O::ROW_DELTA_X * i, O::LINE_1_Y), osc [size_t(i + 4)]) << i;
		// The leading :: picks the first edition's class of the same name. A difference in x or in
		// y is enough to pass.
		EXPECT_NE(::GuiPaneMixOsc::_ctrl_coord_arr [size_t(i)], osc [size_t(i)]) << i;
	}
	using S = edition2::GuiPaneMixSub;
	using R = edition2::GuiPaneMixRm;
	// Here the x places are four separate constants instead of a start and a step. The parentheses
	// around the array are needed, as the preprocessor would otherwise split the macro's arguments
	// at the commas inside the braces.
	EXPECT_EQ(sub, (std::array<Coord2D, 4> { Coord2D(S::FADER_ROW_1_X, S::FADER_LINE_1_Y), Coord2D(S::FADER_ROW_2_X, S::FADER_LINE_1_Y),
	                                         Coord2D(S::FADER_ROW_3_X, S::FADER_LINE_1_Y), Coord2D(S::FADER_ROW_4_X, S::FADER_LINE_1_Y) }));
	EXPECT_EQ(rm, (std::array<Coord2D, 4> { Coord2D(R::FADER_ROW_1_X, R::FADER_LINE_1_Y), Coord2D(R::FADER_ROW_2_X, R::FADER_LINE_1_Y),
	                                        Coord2D(R::FADER_ROW_3_X, R::FADER_LINE_1_Y), Coord2D(R::FADER_ROW_4_X, R::FADER_LINE_1_Y) }));
}

TEST(Edition2GuiPaneMix, EveryControlTakesThisEditionsKindSkinAndPlace)
{
	MixRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	// Checked after is_ready(), since the rig also reports 0 when it built nothing.
	ASSERT_EQ(0, rig.ret);
	using O1 = ::GuiPaneMixOsc;
	using S1 = ::GuiPaneMixSub;
	using N1 = ::GuiPaneMixNoise;
	using P1 = ::GuiPaneMixPath;
	using P = edition2::GuiPaneMixPath;
	// A row gives a label, the control, its kind, its skin, its place in this edition and its
	// place in the first one. The table grows to 8 + 4 + 4 + 15 = 31 rows, one for each control
	// counted in the group below.
	std::vector<PaneRow> rows;
	for (int i = 0; i < 8; ++i)
	{
		rows.push_back({ "osc gain", &rig.osc.use_gain(i)._ctrl, Kind::FADER, "fd_32",
		                 edition2::GuiPaneMixOsc::_ctrl_coord_arr [size_t(i)], O1::_ctrl_coord_arr [size_t(i)] });
	}
	for (int i = 0; i < 4; ++i)
	{
		rows.push_back({ "sub gain", &rig.sub.use_gain(i)._ctrl, Kind::FADER, "fd_32",
		                 edition2::GuiPaneMixSub::_mix_coord_arr [size_t(i)], S1::_mix_coord_arr [size_t(i)] });
		rows.push_back({ "rm gain", &rig.rm.use_gain(i)._ctrl, Kind::FADER, "fd_32",
		                 edition2::GuiPaneMixRm::_mix_coord_arr [size_t(i)], ::GuiPaneMixRm::_mix_coord_arr [size_t(i)] });
	}
	rows.insert(rows.end(), {
		{ "spread", &rig.osc.use_spread()._ctrl, Kind::FADER, "fd_33", Coord2D(77, 60), Coord2D(O1::OSC_SPREAD_CTRL_X, O1::OSC_SPREAD_CTRL_Y) },
		{ "balance", &rig.osc.use_bal()._ctrl, Kind::FADER, "fd_33", Coord2D(77, 93), Coord2D(O1::OSC_BAL_CTRL_X, O1::OSC_BAL_CTRL_Y) },
		{ "sub level", &rig.osc.use_sub_gain()._ctrl, Kind::KNOB, "kn_48", Coord2D(33, 82), Coord2D(O1::SUB_AMT_CTRL_X, O1::SUB_AMT_CTRL_Y) },
		{ "sub coarse", &rig.sub.use_coarse()._ctrl, Kind::KNOB, "kn_37", Coord2D(27, 28), Coord2D(S1::SUB_COARSE_CTRL_X, S1::SUB_COARSE_CTRL_Y) },
		{ "sub fine", &rig.sub.use_fine()._ctrl, Kind::KNOB, "kn_48", Coord2D(56, 43), Coord2D(S1::SUB_FINE_CTRL_X, S1::SUB_FINE_CTRL_Y) },
		{ "sub brightness", &rig.sub.use_bright()._ctrl, Kind::KNOB, "kn_47", Coord2D(23, 104), Coord2D(S1::SUB_BRIGHT_CTRL_X, S1::SUB_BRIGHT_CTRL_Y) },
		{ "sub filter", &rig.sub.use_bright_type()._ctrl, Kind::SWITCH, "sw_33", Coord2D(19, 59), Coord2D(S1::SUB_FLT_CTRL_X, S1::SUB_FLT_CTRL_Y) },
		{ "noise gain", &rig.noise.use_gain()._ctrl, Kind::KNOB, "kn_37", Coord2D(46, 176), Coord2D(N1::GAIN_X, N1::GAIN_Y) },
		{ "noise colour", &rig.noise.use_color()._ctrl, Kind::KNOB, "kn_47", Coord2D(23, 225), Coord2D(N1::COLOR_X, N1::COLOR_Y) },
		{ "noise balance", &rig.noise.use_bal()._ctrl, Kind::FADER, "fd_33", Coord2D(144, 71), Coord2D(N1::BAL_X, N1::BAL_Y) },
		{ "noise stereo", &rig.noise.use_stereo()._ctrl, Kind::FLIP_FLOP, "ff_04", Coord2D(58, 138), Coord2D(N1::STEREO_X, N1::STEREO_Y) },
		{ "Band 12-34", &rig.path.use_flag(P::Flag_SER_GLOBAL), Kind::FLIP_FLOP, "ff_04", Coord2D(48, 112), Coord2D(P1::SER_GLOBAL_CTRL_X, P1::SER_GLOBAL_CTRL_Y) },
		{ "Band 1-2", &rig.path.use_flag(P::Flag_SER_12), Kind::FLIP_FLOP, "ff_04", Coord2D(20, 112), Coord2D(P1::SER_12_CTRL_X, P1::SER_12_CTRL_Y) },
		{ "Band 3-4", &rig.path.use_flag(P::Flag_SER_34), Kind::FLIP_FLOP, "ff_04", Coord2D(77, 112), Coord2D(P1::SER_34_CTRL_X, P1::SER_34_CTRL_Y) },
		{ "routing", &rig.path.use_path(), Kind::SWITCH, "sw_38", Coord2D(3, 136), Coord2D(P1::PATH_CTRL_X, P1::PATH_CTRL_Y) } });
	for (PaneRow const& r : rows)
	{
		plx_test::edition2::expect_rows({ r });
	}
	// Noise 4, ring modulation 4, sub 8, oscillators 11, routing 4, in the
	// order of the builds.
	pengui::CtrlGroupItem& g = rig.h.group();
	// Fatal on purpose: the lookups that follow use fixed indices up to 30, which would be out of
	// range in a shorter group.
	ASSERT_EQ(31, g.get_nbr_controls());
	EXPECT_EQ(&rig.noise.use_gain()._ctrl, g.use_control(0));
	// Index 4 is the first one after the four noise controls.
	EXPECT_EQ(&rig.rm.use_gain(0)._ctrl, g.use_control(4));
	// The last index, 31 - 1: the routing pane is built last and adds its picture after the three
	// flags.
	EXPECT_EQ(&rig.path.use_path(), g.use_control(30));
}

// Each control reaches the parameter the first edition's counterpart reaches.
TEST(Edition2GuiPaneMix, EveryControlIsBoundToItsHostParameter)
{
	MixRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	// Indexed by host parameter number, which is what the numbers in the list below are.
	mppi::MetaControlList& mcl = rig.h.gui().use_mcl();
	struct Bound { int index; pengui::ControlInterface* ctrl_ptr; };
	std::vector<Bound> list;
	for (int i = 0; i < 8; ++i)
	{
		// The gains run on in steps of 14 across the three panes: oscillators 406 to 504, sub 518
		// to 560, ring modulation 574 to 616.
		list.push_back({ 406 + 14 * i, &rig.osc.use_gain(i)._ctrl });
	}
	for (int i = 0; i < 4; ++i)
	{
		list.push_back({ 518 + 14 * i, &rig.sub.use_gain(i)._ctrl });
		list.push_back({ 574 + 14 * i, &rig.rm.use_gain(i)._ctrl });
	}
	using P = edition2::GuiPaneMixPath;
	// With the 16 gains this makes 30 of the 31 controls. The one left out is the routing picture,
	// which follows the three flags at 649 to 651.
	list.insert(list.end(), {
		{ 362, &rig.osc.use_spread()._ctrl }, { 376, &rig.osc.use_bal()._ctrl }, { 277, &rig.osc.use_sub_gain()._ctrl },
		{ 291, &rig.sub.use_coarse()._ctrl }, { 305, &rig.sub.use_fine()._ctrl }, { 263, &rig.sub.use_bright()._ctrl },
		{ 262, &rig.sub.use_bright_type()._ctrl }, { 319, &rig.noise.use_gain()._ctrl },
		{ 333, &rig.noise.use_color()._ctrl }, { 347, &rig.noise.use_bal()._ctrl }, { 361, &rig.noise.use_stereo()._ctrl },
		{ 649, &rig.path.use_flag(P::Flag_SER_GLOBAL) }, { 650, &rig.path.use_flag(P::Flag_SER_12) },
		{ 651, &rig.path.use_flag(P::Flag_SER_34) } });
	for (Bound const& b : list)
	{
		// Compares addresses, so a different control of the same kind bound to the index fails
		// too.
		EXPECT_EQ(b.ctrl_ptr, mcl [size_t(b.index)].use_control()) << b.index;
	}
	for (P::Flag f : { P::Flag_SER_GLOBAL, P::Flag_SER_12, P::Flag_SER_34 })
	{
		EXPECT_EQ(&rig.h.gui(), rig.path.use_path_mgr(f).get_gui()) << f;
	}
	std::vector<double> const& notches = rig.sub.use_coarse_notch_list();
	// One notch per step from -36 to 36, both ends included: 36 + 36 + 1 = 73. The check is fatal
	// because front() and back() must not be called on an empty list.
	ASSERT_EQ(73u, notches.size());
	EXPECT_DOUBLE_EQ(double(rig.h.param(291).normalize_val(-36)), notches.front());
	EXPECT_DOUBLE_EQ(double(rig.h.param(291).normalize_val(36)), notches.back());
	// A second build must replace the list, not append to it, which would give 146.
	rig.sub.build_coarse_tune_notch_list();
	EXPECT_EQ(73u, rig.sub.use_coarse_notch_list().size());
}

// The routing picture has eight positions, follows the three flags and
// takes no click.
TEST(Edition2GuiPaneMixPath, ThePictureFollowsTheFlagsAndIgnoresClicks)
{
	MixRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	rig.h.open();
	edition2::GuiPaneMixPath& path = rig.path;
	// The code is -1 until the first notification, so it cannot be mistaken for one of the
	// positions 0 to 7.
	EXPECT_EQ(-1, path.get_path_code());
	struct Case { float ser_global, ser_12, ser_34; int code; };
	// The cases fit a code in which a cleared ser_34 counts 1, a cleared ser_global 2 and a
	// cleared ser_12 4: {1, 1, 0} gives 1, {0, 1, 1} gives 2 and {0, 0, 0} gives 7.
	for (Case const& c : { Case { 1, 1, 1, 0 }, Case { 0, 0, 0, 7 }, Case { 0, 1, 1, 2 }, Case { 1, 1, 0, 1 } })
	{
		rig.h.param(649).set_norm_val(c.ser_global);
		rig.h.param(650).set_norm_val(c.ser_12);
		rig.h.param(651).set_norm_val(c.ser_34);
		// Sent once the three flags are set, so that the code is worked out from the whole
		// combination.
		path.notify_band_path_changed();
		EXPECT_EQ(c.code, path.get_path_code());
		EXPECT_EQ(c.code, path.use_path().get_position());
	}
	EXPECT_FALSE(path.use_path().is_enable());
	rig.h.drag(PaneHarness::hit_point(path.use_path()) + Coord2D(1, 1), 0);
	// Position 1 is what the last case of the loop left behind. Changing the order of the cases
	// changes the number expected here.
	EXPECT_EQ(1, path.use_path().get_position());
}

// Builds one pane alone in the given harness, unlike MixRig. Being a template, it gives a plain
// function for each pane type that can be handed to expect_pane_golden.
template <class P>
void build_pane(PaneHarness& h)
{
	auto& p = h.add_pane<P>();
	p.init(h.gui());
	p.build(h.layout());
}

TEST(Edition2GuiPaneMix, EachPaneDrawsAsItsCommittedPicture)
{
	expect_pane_golden("pane_mix_osc", &build_pane<edition2::GuiPaneMixOsc>);
	expect_pane_golden("pane_mix_sub", &build_pane<edition2::GuiPaneMixSub>);
	expect_pane_golden("pane_mix_rm", &build_pane<edition2::GuiPaneMixRm>);
	expect_pane_golden("pane_mix_noise", &build_pane<edition2::GuiPaneMixNoise>);
	// This pane needs its own builder: its path code stays at -1 until it is notified, so a flag
	// is set and the notification sent after the build, before the picture is compared.
	expect_pane_golden("pane_mix_path", [] (PaneHarness& h) {
		auto& p = h.add_pane<edition2::GuiPaneMixPath>();
		p.init(h.gui());
		p.build(h.layout());
		h.param(649).set_norm_val(0);
		p.notify_band_path_changed();
	});
}

}  // namespace
