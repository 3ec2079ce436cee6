/*
 * Checks the five mix panes from bare numbers up to finished pictures. The first tests need no
 * editor: they compare static coordinate tables, gain index arithmetic and the routing code with
 * literal values. The later ones create a PaneHarness, add panes to it, run init and then build,
 * and read the result back through the harness's control group, meta control list and parameters.
 * Parameter numbers are written out on purpose as literals, so a shift in the numbering shows up
 * here. The golden tests at the end repeat the same init and build sequence per pane and compare
 * the drawing with a stored picture.
 */
#include "synth/panels/GuiPaneMixNoise.h"
#include "synth/panels/GuiPaneMixOsc.h"
#include "synth/panels/GuiPaneMixPath.h"
#include "synth/panels/GuiPaneMixRm.h"
#include "synth/panels/GuiPaneMixSub.h"

#include "app/synth/support/PaneHarness.h"

#include "mppi/editor/MetaControlList.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace
{

using pengui::Coord2D;
using plx_test::PaneHarness;

TEST(GuiPaneMix, the_gain_knobs_lie_on_their_grids)
{
	// The knobs zigzag: within a pair the second lies 23 to the right and 6 lower, and the next
	// pair starts 24 below the first. Between the two groups of four the step is 48, from y 135 to
	// y 183.
	std::array<Coord2D, 8> const osc { Coord2D(58, 111), Coord2D(81, 117), Coord2D(58, 135), Coord2D(81, 141),
	                                   Coord2D(58, 183), Coord2D(81, 189), Coord2D(58, 207), Coord2D(81, 213) };
	std::array<Coord2D, 4> const sub { Coord2D(58, 38), Coord2D(81, 44), Coord2D(58, 62), Coord2D(81, 68) };
	std::array<Coord2D, 4> const rm { Coord2D(58, 256), Coord2D(81, 262), Coord2D(58, 280), Coord2D(81, 286) };
	EXPECT_EQ(osc, GuiPaneMixOsc::_ctrl_coord_arr);
	EXPECT_EQ(sub, GuiPaneMixSub::_mix_coord_arr);
	EXPECT_EQ(rm, GuiPaneMixRm::_mix_coord_arr);
}

// The index is 406 + 14 * (4 * bus + band). Bus 1, band 0 gives 406 + 56 = 462, and bus 3, band 3
// gives 406 + 14 * 15 = 616.
TEST(GuiPaneMix, the_bus_to_band_gains_are_blocks_of_fourteen_from_406)
{
	EXPECT_EQ(406, GuiPaneMixOsc::compute_mix_gain_index(0, 0));
	EXPECT_EQ(448, GuiPaneMixOsc::compute_mix_gain_index(0, 3));
	EXPECT_EQ(462, GuiPaneMixOsc::compute_mix_gain_index(1, 0));
	EXPECT_EQ(518, GuiPaneMixOsc::compute_mix_gain_index(2, 0));
	EXPECT_EQ(616, GuiPaneMixOsc::compute_mix_gain_index(3, 3));
	// The last gain's modulation settings end before the band links.
	EXPECT_EQ(629, GuiPaneMixOsc::compute_mix_gain_index(3, 3) + 13);
}

// The code is a sum of weights for the flags below 0.5: 2 for ser_global, 4 for ser_12 and 1 for
// ser_34. A value of exactly 0.5 counts as on, so { 0.49, 1, 0.49 } gives 2 + 1 = 3 while three
// times 0.5 gives 0.
TEST(GuiPaneMixPath, the_routing_code_counts_the_flags_that_are_off)
{
	struct Case { double ser_global, ser_12, ser_34; int code; };
	for (Case const& c : {
		Case { 1, 1, 1, 0 }, Case { 0, 0, 0, 7 }, Case { 0, 1, 1, 2 }, Case { 1, 0, 1, 4 }, Case { 1, 1, 0, 1 },
		Case { 0.5, 0.5, 0.5, 0 }, Case { 0.49, 1, 0.49, 3 } })
	{
		EXPECT_EQ(c.code, GuiPaneMixPath::compute_path_code(c.ser_global, c.ser_12, c.ser_34))
			<< c.ser_global << " " << c.ser_12 << " " << c.ser_34;
	}
}

// Each pane's controls connect to the meta controls of their parameters.
TEST(GuiPaneMix, every_control_is_bound_to_its_host_parameter)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	auto& osc = h.add_pane<GuiPaneMixOsc>();
	auto& sub = h.add_pane<GuiPaneMixSub>();
	auto& rm = h.add_pane<GuiPaneMixRm>();
	auto& noise = h.add_pane<GuiPaneMixNoise>();
	auto& path = h.add_pane<GuiPaneMixPath>();
	// All five init calls run before the first build. The order of the build calls matters,
	// because it decides the positions in the control group that are checked at the end.
	for (auto init : std::initializer_list<std::function<int()>> {
		[&] { return osc.init(h.gui()); }, [&] { return sub.init(h.gui()); }, [&] { return rm.init(h.gui()); },
		[&] { return noise.init(h.gui()); }, [&] { return path.init(h.gui()); },
		[&] { return osc.build(h.layout()); }, [&] { return sub.build(h.layout()); },
		[&] { return rm.build(h.layout()); }, [&] { return noise.build(h.layout()); },
		[&] { return path.build(h.layout()); } })
	{
		EXPECT_EQ(0, init());
	}
	mppi::MetaControlList& mcl = h.gui().use_mcl();
	struct Bound { int index; pengui::ControlInterface* ctrl_ptr; };
	std::vector<Bound> list;
	for (int i = 0; i < 8; ++i)
	{
		// The oscillator pane holds two buses in a row, so its eight gains run from 406 to 504
		// without a gap.
		list.push_back({ 406 + 14 * i, &osc.use_gain(i)._ctrl });
	}
	for (int i = 0; i < 4; ++i)
	{
		// Sub gains start where bus 2 starts, 406 + 2 * 56 = 518, and ring modulation gains at bus
		// 3, 574. The two ranges meet: the last sub gain is 560, one block of 14 before 574.
		list.push_back({ 518 + 14 * i, &sub.use_gain(i)._ctrl });
		list.push_back({ 574 + 14 * i, &rm.use_gain(i)._ctrl });
	}
	list.insert(list.end(), {
		{ 362, &osc.use_spread()._ctrl }, { 376, &osc.use_bal()._ctrl }, { 277, &osc.use_sub_gain()._ctrl },
		{ 291, &sub.use_coarse()._ctrl }, { 305, &sub.use_fine()._ctrl }, { 263, &sub.use_bright()._ctrl },
		{ 262, &sub.use_bright_type()._ctrl }, { 319, &noise.use_gain()._ctrl }, { 333, &noise.use_color()._ctrl },
		{ 347, &noise.use_bal()._ctrl }, { 361, &noise.use_stereo()._ctrl },
		{ 649, &path.use_flag(GuiPaneMixPath::Flag_SER_GLOBAL) }, { 650, &path.use_flag(GuiPaneMixPath::Flag_SER_12) },
		{ 651, &path.use_flag(GuiPaneMixPath::Flag_SER_34) } });
	for (Bound const& b : list)
	{
		// The index goes into the failure message because the loop compares pointers, which would
		// not tell which binding is wrong.
		EXPECT_EQ(b.ctrl_ptr, mcl [size_t(b.index)].use_control()) << b.index;
	}
	// Oscillators 8 + 3, sub 4 + 4, ring modulation 4, noise 4, routing 3 + 1,
	// in the order of the builds, the routing picture last.
	ASSERT_EQ(31, h.group().get_nbr_controls());
	EXPECT_EQ(&osc.use_gain(0)._ctrl, h.group().use_control(0));
	EXPECT_EQ(&path.use_path(), h.group().use_control(30));
	EXPECT_EQ(Coord2D(131, 72), sub.use_coarse()._ctrl.get_rel_coord());
	EXPECT_EQ(Coord2D(113, 241), noise.use_stereo()._ctrl.get_rel_coord());
	EXPECT_EQ(Coord2D(388, 61), path.use_path().get_rel_coord());
}

// One notch per semitone from -36 to 36 makes 73, so entry 36 is the untransposed position. The
// bounds are taken from the parameter's own normalization, which ties the list to the range of
// that parameter.
TEST(GuiPaneMixSub, the_coarse_knob_snaps_to_the_73_semitones)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	auto& sub = h.add_pane<GuiPaneMixSub>();
	sub.init(h.gui());
	sub.build(h.layout());
	sub.build_coarse_tune_notch_list();
	std::vector<double> const& list = sub.use_coarse_notch_list();
	ASSERT_EQ(73u, list.size());
	mppi::NormalizedParamInterface& p = h.param(GuiPaneMixSub::SUB_COARSE_INDEX);
	EXPECT_DOUBLE_EQ(double(p.normalize_val(-36)), list.front());
	EXPECT_DOUBLE_EQ(double(p.normalize_val(36)), list.back());
	EXPECT_DOUBLE_EQ(double(p.normalize_val(0)), list [36]);
	EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
}

// Only the flags change the routing picture; the picture itself takes no click.
TEST(GuiPaneMixPath, the_picture_follows_the_flags_and_ignores_clicks)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	auto& path = h.add_pane<GuiPaneMixPath>();
	path.init(h.gui());
	path.build(h.layout());
	h.show_layout();
	h.open();
	// No routing has been worked out yet; -1 lies outside the codes 0 to 7 and stands for an unset
	// picture.
	EXPECT_EQ(-1, path.get_path_code());
	struct Case { float ser_global, ser_12, ser_34; int code; };
	for (Case const& c : { Case { 1, 1, 1, 0 }, Case { 0, 0, 0, 7 }, Case { 0, 1, 1, 2 }, Case { 1, 1, 0, 1 } })
	{
		// Setting the parameters is followed by an explicit notification, on which the pane reads
		// the three flags again. The code then doubles as the position of the picture control, so
		// both are compared.
		h.param(649).set_norm_val(c.ser_global);
		h.param(650).set_norm_val(c.ser_12);
		h.param(651).set_norm_val(c.ser_34);
		path.notify_band_path_changed();
		EXPECT_EQ(c.code, path.get_path_code());
		EXPECT_EQ(c.code, path.use_path().get_position());
	}
	EXPECT_FALSE(path.use_path().is_enable());
	pengui::Coord2D const at = PaneHarness::hit_point(path.use_path());
	// A drag of length 0 is a press and release on the spot. The last case above left code 1, so
	// the position has to be 1 still.
	h.drag(at, 0);
	EXPECT_EQ(1, path.use_path().get_position());
}

// The pane built by build, drawn with the skin as the build draws it.
void expect_mix_golden(char const* name, std::function<void (PaneHarness&)> const& build)
{
	plx_test::expect_pane_golden<PaneHarness>(name, build, true);
}

TEST(GuiPaneMix, each_pane_draws_as_its_committed_picture)
{
	expect_mix_golden("pane_mix_osc", [] (PaneHarness& h) {
		auto& p = h.add_pane<GuiPaneMixOsc>();
		p.init(h.gui());
		p.build(h.layout());
	});
	expect_mix_golden("pane_mix_sub", [] (PaneHarness& h) {
		auto& p = h.add_pane<GuiPaneMixSub>();
		p.init(h.gui());
		p.build(h.layout());
	});
	expect_mix_golden("pane_mix_rm", [] (PaneHarness& h) {
		auto& p = h.add_pane<GuiPaneMixRm>();
		p.init(h.gui());
		p.build(h.layout());
	});
	expect_mix_golden("pane_mix_noise", [] (PaneHarness& h) {
		auto& p = h.add_pane<GuiPaneMixNoise>();
		p.init(h.gui());
		p.build(h.layout());
	});
	expect_mix_golden("pane_mix_path", [] (PaneHarness& h) {
		auto& p = h.add_pane<GuiPaneMixPath>();
		p.init(h.gui());
		p.build(h.layout());
		// With ser_global off the code differs from that of the default flags. The notification is
		// needed as well, since the pane's code starts at -1 and changes when it is told of a
		// routing change.
		h.param(649).set_norm_val(0);
		p.notify_band_path_changed();
	});
}

}  // namespace
