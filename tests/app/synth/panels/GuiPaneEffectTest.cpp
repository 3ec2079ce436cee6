/*
 * Builds the effect pane, four bands and their global links, beside an editor and checks it from
 * both ends. Values set through the meta control list stand for the host and must reach the band
 * controls and their dimming; knob moves and mouse gestures must reach the host parameters. Band
 * parameters lie at 652 + 141 * band + offset. Each band's control manager gathers the reasons to
 * dim a pot (filter type, distortion level, links, output path) in one mask, so cases run in a row
 * on one rig depend on their order.
 */
#include "synth/panels/GuiPaneEffect.h"
#include "synth/editor/GuiPaneLayout.h"

#include "app/synth/support/GuiRootFixture.h"

#include "jx_lib/FilterTypeCtrl.h"
#include "mppi/params/FreqUnit.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/MouseClick.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using Band = GuiPaneEffectBand;
using BandMgr = GuiBandCtrlMgr;

std::uint32_t bit(int offset)
{
	return 1u << offset;
}

// The effect pane bound and built into a pane layout of its own, beside an
// editor built with the test skin. The pane outlives the editor, as the
// data holder's members would.
struct EffectPaneRig
{
	// The layout lists the pane's controls: it goes first.
	GuiPaneEffect pane;
	GuiPaneLayout layout;
	std::unique_ptr<plx_test::GuiRootFixture> f { new plx_test::GuiRootFixture };
	int init_ret = -1;
	int build_ret = -1;

	// The layout is built before the pane, which puts its controls into it. A constructor cannot
	// return the result codes, so they are kept in members for the tests to assert on.
	EffectPaneRig()
	{
		layout.init(*f->gui);
		layout.build();
		init_ret = pane.init(*f->gui);
		build_ret = pane.build(layout);
	}
	// The editor goes first, while layout and pane still exist; the members follow in reverse
	// order, so the layout is gone before the pane.
	~EffectPaneRig() { f.reset(); }

	mppi::MetaControlList& mcl() { return f->gui->use_mcl(); }
	// The value a host parameter shows, as the host sends it.
	void host_sets(int index, double val) { mcl() [size_t(index)].set_param(val, 1); }
	mppi::NormalizedParamInterface& param(int index) { return f->dsp_f.dsp->get_param_ref(index); }
};

// A pane that was never initialised has to be destructible too. Until init() gives them real
// indices, its bands report -1 and -999999.
TEST(GuiPaneEffectTest, ConstructionAndDestructionWithoutInit)
{
	auto pane_ptr = std::make_unique<GuiPaneEffect>();
	EXPECT_EQ(-1, pane_ptr->use_band(2).get_band_index());
	EXPECT_EQ(-999999, pane_ptr->use_band(2).get_band_base_index());
	EXPECT_EQ(0u, pane_ptr->use_band(0).use_ctrl_mgr().get_transparency_mask());
	EXPECT_FALSE(pane_ptr->use_band(0).use_ctrl_mgr().get_path_flag());
	pane_ptr.reset();
}

// Each band control and the host parameter it is bound and connected to.
TEST(GuiPaneEffectTest, BandsAndLinksBindTheirParameters)
{
	EffectPaneRig rig;
	ASSERT_EQ(0, rig.init_ret);
	ASSERT_EQ(0, rig.build_ret);
	struct Case
	{
		int band;
		pengui::ControlInterface& (*ctrl) (Band&);
		int index;
	};
	// The stated return type brings the different control classes down to one reference type, and
	// having no capture, the lambdas convert to the plain function pointer in Case.
	auto delay = [] (Band& b) -> pengui::ControlInterface& { return b.use_delay_knob(); };
	auto ftype = [] (Band& b) -> pengui::ControlInterface& { return b.use_filter_type_ctrl(); };
	auto cutoff = [] (Band& b) -> pengui::ControlInterface& { return b.use_cutoff_knob(); };
	auto fat = [] (Band& b) -> pengui::ControlInterface& { return b.use_fatness_knob(); };
	auto res = [] (Band& b) -> pengui::ControlInterface& { return b.use_res_knob(); };
	auto dtype = [] (Band& b) -> pengui::ControlInterface& { return b.use_dist_type_knob(); };
	auto dlvl = [] (Band& b) -> pengui::ControlInterface& { return b.use_dist_lvl_knob(); };
	auto ddens = [] (Band& b) -> pengui::ControlInterface& { return b.use_dist_dens_knob(); };
	auto drywet = [] (Band& b) -> pengui::ControlInterface& { return b.use_dry_wet_knob(); };
	auto gain = [] (Band& b) -> pengui::ControlInterface& { return b.use_gain_knob(); };
	auto pan = [] (Band& b) -> pengui::ControlInterface& { return b.use_pan_knob(); };
	// Band 3 starts at 652 + 3 * 141 = 1075, so its filter type, offset 14, is 1075 + 14 = 1089.
	// Its eleven controls are all covered; the other bands get spot checks.
	Case const case_arr [] = {
		{3, delay, 1075}, {3, ftype, 1089}, {3, cutoff, 1090}, {3, fat, 1104}, {3, res, 1118},
		{3, dtype, 1132}, {3, dlvl, 1146}, {3, ddens, 1160}, {3, drywet, 1174}, {3, gain, 1188},
		{3, pan, 1202}, {0, delay, 652}, {0, pan, 779}, {1, ftype, 807}, {2, cutoff, 949}
	};
	for (Case const& c : case_arr)
	{
		Band& band = rig.pane.use_band(c.band);
		pengui::ControlInterface& ctrl = c.ctrl(band);
		// Two separate links are checked: the list must point to the control, for host changes,
		// and the control's listener must carry the same index, for user moves.
		EXPECT_EQ(&ctrl, rig.mcl() [size_t(c.index)].use_control()) << c.index;
		auto const* listener_ptr = dynamic_cast<mppi::ListenerBase*>(ctrl.get_listener());
		ASSERT_NE(nullptr, listener_ptr) << c.index;
		EXPECT_EQ(c.index, listener_ptr->get_param_index());
	}
	GuiPaneEffectGlob& glob = rig.pane.use_glob();
	EXPECT_EQ(&glob.use_delay_link_ff(), rig.mcl() [632].use_control());
	EXPECT_EQ(&glob.use_freq_link_ff(), rig.mcl() [633].use_control());
	EXPECT_EQ(&glob.use_freq_link_mode_ff(), rig.mcl() [634].use_control());
	EXPECT_EQ(&glob.use_freq_link_ratio_knob(), rig.mcl() [635].use_control());
	EXPECT_EQ(3, rig.pane.use_band(3).get_band_index());
	EXPECT_EQ(1075, rig.pane.use_band(3).get_band_base_index());
}

TEST(GuiPaneEffectTest, BandsShareThePlacesButTheFilterSwitchesAndTheFirstNeedle)
{
	EffectPaneRig rig;
	// Pixels added to the three filter switches of each band: the type switch of band 2 sits at x
	// = 130 - 2 = 128. The label box takes no shift.
	pengui::Coord2D const shift_arr [4] = { {0, -1}, {0, 0}, {-2, 0}, {-1, 0} };
	for (int b = 0; b < 4; ++b)
	{
		Band& band = rig.pane.use_band(b);
		EXPECT_EQ(pengui::Coord2D(269, (b == 0) ? 113 : 114), band.use_vu_out().get_rel_coord()) << b;
		EXPECT_EQ(pengui::Coord2D(0, 29), band.use_vu_in().get_rel_coord()) << b;
		EXPECT_EQ(pengui::Coord2D(15, 91), band.use_delay_knob().get_rel_coord()) << b;
		EXPECT_EQ(pengui::Coord2D(355, 22), band.use_gain_knob().get_rel_coord()) << b;
		jx_lib::FilterTypeCtrl& ft = band.use_filter_type_ctrl();
		EXPECT_EQ(pengui::Coord2D(130, 12) + shift_arr [b], ft.use_type_switch().get_rel_coord()) << b;
		EXPECT_EQ(pengui::Coord2D(159, 42) + shift_arr [b], ft.use_cb_sub_type_switch().get_rel_coord()) << b;
		EXPECT_EQ(pengui::Coord2D(220, 42) + shift_arr [b], ft.use_slope_61218_switch().get_rel_coord()) << b;
		EXPECT_EQ(pengui::Coord2D(88, 122), ft.use_label_tb().get_rel_coord()) << b;
	}
}

// Filter type and distortion level as the host sends them, and the knobs
// they dim.
TEST(GuiPaneEffectTest, FilterTypeAndDistortionLevelDimTheirKnobs)
{
	EffectPaneRig rig;
	Band& band = rig.pane.use_band(1);
	int const ftype = band.get_band_base_index() + Band::Offset_FILT_TYPE;
	int const dlvl = band.get_band_base_index() + Band::Offset_DIST_LVL;
	struct Case
	{
		int index;
		double val;
		std::uint32_t mask;
	};
	std::uint32_t const res = bit(BandMgr::CtrlOffset_RES);
	std::uint32_t const fat = bit(BandMgr::CtrlOffset_FATNESS);
	std::uint32_t const dist = bit(BandMgr::CtrlOffset_DIST_TYPE) | bit(BandMgr::CtrlOffset_DIST_DENS);
	// The rows run on one band, so each mask includes what earlier rows left. With the level at
	// 0.0 the distortion pots are dimmed, type 24 adds the fatness knob, and a level of 1.0 then
	// leaves only the latter. The borders are tested too: 3.4 / 29 still dims as type 3 and 3.5 /
	// 29 no longer does, while a level of 0.005 dims and 0.0051 does not.
	Case const case_arr [] = {
		{ ftype, 3.0 / 29, res },
		{ ftype, 24.0 / 29, fat },
		{ ftype, 25.0 / 29, fat },
		{ ftype, 29.0 / 29, res },
		{ ftype, 10.0 / 29, res },
		{ ftype, 0.0, 0 },
		{ ftype, 3.4 / 29, res },
		{ ftype, 3.5 / 29, 0 },
		{ dlvl, 0.005, dist },
		{ dlvl, 0.0051, 0 },
		{ dlvl, 0.0, dist },
		{ ftype, 24.0 / 29, fat | dist },
		{ dlvl, 1.0, fat },
		{ ftype, 0.0, 0 }
	};
	for (Case const& c : case_arr)
	{
		rig.host_sets(c.index, c.val);
		EXPECT_EQ(c.mask, band.use_ctrl_mgr().get_transparency_mask()) << c.index << " " << c.val;
		if (c.index == ftype)
		{
			EXPECT_EQ(FilterTypeListener::conv_val_to_type(c.val), band.use_filter_type_ctrl().get_type());
		}
	}
}

TEST(GuiPaneEffectTest, AnInactiveBandDimsEveryPotUntilActiveAgain)
{
	EffectPaneRig rig;
	Band& band = rig.pane.use_band(2);
	rig.host_sets(band.get_band_base_index() + Band::Offset_FILT_TYPE, 3.0 / 29);
	// Inactivity has a mask of its own. Filter changes received meanwhile must not lift it, but
	// they are still followed: type 3 was set before and type 25 last, so on return the fatness
	// knob is dimmed and not the res knob.
	band.use_ctrl_mgr().set_activity(false);
	EXPECT_EQ(BandMgr::ALL_MASK, band.use_ctrl_mgr().get_inactivity_mask());
	rig.host_sets(band.get_band_base_index() + Band::Offset_FILT_TYPE, 0.0);
	EXPECT_EQ(BandMgr::ALL_MASK, band.use_ctrl_mgr().get_inactivity_mask());
	rig.host_sets(band.get_band_base_index() + Band::Offset_FILT_TYPE, 25.0 / 29);
	band.use_ctrl_mgr().set_activity(true);
	EXPECT_EQ(0u, band.use_ctrl_mgr().get_inactivity_mask());
	EXPECT_EQ(bit(BandMgr::CtrlOffset_FATNESS), band.use_ctrl_mgr().get_transparency_mask());
}

// What each link notification shows, band by band.
TEST(GuiPaneEffectTest, LinkDisplays)
{
	EffectPaneRig rig;
	struct Case
	{
		bool delay;
		bool on;
		double ind_val;           // band 0's indicator
		std::uint32_t mask;       // bands 1 to 3
	};
	// The rows build on each other: with both links on, bands 1 to 3 dim delay and cutoff, and
	// switching the delay link off has to leave the cutoff dimmed.
	Case const case_arr [] = {
		{ true, true, 1.0, bit(BandMgr::CtrlOffset_DELAY) },
		{ false, true, 1.0, bit(BandMgr::CtrlOffset_DELAY) | bit(BandMgr::CtrlOffset_CUTOFF) },
		{ true, false, 0.0, bit(BandMgr::CtrlOffset_CUTOFF) },
		{ false, false, 0.0, 0 }
	};
	for (Case const& c : case_arr)
	{
		if (c.delay)
		{
			rig.pane.notify_delay_link(c.on);
		}
		else
		{
			rig.pane.notify_freq_link(c.on);
		}
		SCOPED_TRACE(testing::Message() << (c.delay ? "delay " : "freq ") << c.on);
		Band& b0 = rig.pane.use_band(0);
		pengui::FlipFlop& ind = c.delay ? b0.use_delay_link_ind() : b0.use_freq_link_ind();
		EXPECT_EQ(c.ind_val, ind.get_val());
		pengui::FlipFlop& glob_ind = c.delay ? rig.pane.use_glob().use_delay_link_ind()
		                                     : rig.pane.use_glob().use_freq_link_ind();
		EXPECT_EQ(c.ind_val, glob_ind.get_val());
		// Band 0 keeps its knobs undimmed in every case; only its indicator changes.
		EXPECT_EQ(0u, b0.use_ctrl_mgr().get_transparency_mask());
		for (int b = 1; b < 4; ++b)
		{
			EXPECT_EQ(c.mask, rig.pane.use_band(b).use_ctrl_mgr().get_transparency_mask()) << b;
		}
	}
}

TEST(GuiPaneEffectTest, ThePanKnobDimsOnceTheRightOutputHasBeenConnectedAndGoes)
{
	EffectPaneRig rig;
	Band& band = rig.pane.use_band(0);
	std::uint32_t const pan = bit(BandMgr::CtrlOffset_PAN);
	struct Case
	{
		bool right_connected;
		bool flag;
		std::uint32_t mask;
	};
	// Path flag false from the start: an unconnected output changes nothing.
	Case const case_arr [] = {
		{ false, false, 0 },
		{ true, true, 0 },
		{ false, false, pan },
		{ false, false, pan },
		{ true, true, 0 }
	};
	// The knob is dimmed only by a notification that finds the output gone after it was there, so
	// the first row gives 0 while the third, with the same host state, gives the pan bit. The
	// fourth shows that repeating it changes nothing.
	for (Case const& c : case_arr)
	{
		rig.f->dsp_f.host._right_connected = c.right_connected;
		rig.pane.notify_band_path_changed();
		EXPECT_EQ(c.flag, band.use_ctrl_mgr().get_path_flag());
		EXPECT_EQ(c.mask, band.use_ctrl_mgr().get_transparency_mask());
		EXPECT_EQ(c.mask, rig.pane.use_band(3).use_ctrl_mgr().get_transparency_mask());
	}
}

TEST(GuiPaneEffectTest, CutoffNotchesCoverEveryWholeNote)
{
	EffectPaneRig rig;
	CutoffCtrlListener& l = rig.pane.use_band(0).use_cutoff_listener();
	// The second pass shows that building again replaces the list: appending would give 240
	// entries and break the rising order.
	for (int n = 0; n < 2; ++n)
	{
		l.build_notch_list();
		std::vector<double> const& list = l.use_notch_list();
		ASSERT_EQ(120u, list.size());
		EXPECT_EQ(0.0, list.front());
		EXPECT_EQ(1.0, list.back());
		for (size_t i = 1; i < list.size(); ++i)
		{
			EXPECT_LT(list [i - 1], list [i]) << i;
		}
		// Note 69, 440 Hz, is entry 69 - 16.
		EXPECT_NEAR(l.freq_to_norm_pos(440.0), list [53], 1e-9);
	}
	mppi::FreqUnit note;
	note.set_unit(mppi::FreqUnit::Unit_NOTE);
	rig.pane.change_freq_unit(note);
	EXPECT_EQ(mppi::FreqUnit::Unit_NOTE, l.get_freq_unit().get_unit());
}

// A right-button gesture on band 0's filter switches moves the other
// bands' filter type along; a left-button one does not.
TEST(GuiPaneEffectTest, FilterSwitchManagersMirrorTheTypeOnARightButtonGesture)
{
	EffectPaneRig rig;
	Band& b0 = rig.pane.use_band(0);
	pengui::Switch& main_sw = b0.use_filter_type_ctrl().use_type_switch();
	auto type_of = [&rig] (int b) { return rig.pane.use_band(b).use_filter_type_ctrl().get_type(); };
	// Sends the message straight to the switch's listeners, so a gesture is armed or ended without
	// a move of the switch itself.
	auto click = [&main_sw] (pengui::MouseMessage::MouseState state) {
		pengui::MouseClick msg(pengui::Rect(), pengui::Coord2D(), state, pengui::MouseMessage::AltKeys_NONE,
		                       pengui::MouseMessage::MouseState_RELEASED);
		for (int i = 0; i < main_sw.get_nbr_listeners(); ++i)
		{
			main_sw.get_listener(i)->spy_message_pre(msg);
		}
	};
	// The filter type parameters of bands 1 to 3: 652 + 141 + 14 = 807, then 948 and 1089. Band 0
	// is the source and not in the list.
	int const mirror_arr [3] = { 807 + 141 * 0, 807 + 141 * 1, 807 + 141 * 2 };
	int ind_arr [3] = {};
	ASSERT_EQ(3, b0.use_filter_rc_mgr(0).find_ind_mirror_arr(ind_arr));
	EXPECT_EQ(std::vector<int>(mirror_arr, mirror_arr + 3), std::vector<int>(ind_arr, ind_arr + 3));

	click(pengui::MouseMessage::MouseState_LEFT);
	// Switch values here are n / 7: position 2 gives type 14, position 6 type 27 and position 7
	// type 29. Band 1 stays at 0 because a left click does not arm the mirror.
	main_sw.set_val_user(2.0 / 7, 200);
	EXPECT_EQ(14, type_of(0));
	EXPECT_EQ(0, type_of(1));

	click(pengui::MouseMessage::MouseState_RIGHT);
	EXPECT_EQ(14, type_of(2)) << "the arming click copies the current type";
	main_sw.set_val_user(7.0 / 7, 200);
	for (int b = 0; b < 4; ++b)
	{
		EXPECT_EQ(29, type_of(b)) << b;
		EXPECT_NEAR(1.0, rig.param(652 + 141 * b + 14).get_norm_val(), 1e-6) << b;
	}
	// Band 1 armed as well: its echo of band 0's move stops there.
	Band& b1 = rig.pane.use_band(1);
	pengui::Switch& main_sw1 = b1.use_filter_type_ctrl().use_type_switch();
	pengui::MouseClick right(pengui::Rect(), pengui::Coord2D(), pengui::MouseMessage::MouseState_RIGHT,
	                         pengui::MouseMessage::AltKeys_NONE, pengui::MouseMessage::MouseState_RELEASED);
	main_sw1.get_listener()->spy_message_pre(right);
	// With both ends armed, each change could set off the other; the move must still settle, with
	// all bands on type 27.
	main_sw.set_val_user(6.0 / 7, 200);
	for (int b = 0; b < 4; ++b)
	{
		EXPECT_EQ(27, type_of(b)) << b;
	}
	// A message with no button held ends the gesture.
	click(pengui::MouseMessage::MouseState_RELEASED);
	EXPECT_FALSE(b0.use_filter_rc_mgr(0).is_armed());
}

// Every band parameter's listener carries the mirror manager of its offset:
// a right-button gesture on a knob of band 2 moves the same knob of the
// other bands, and only that one.
TEST(GuiPaneEffectTest, BandKnobsMoveTheOtherBandsOnARightButtonGesture)
{
	EffectPaneRig rig;
	struct Case
	{
		// Member pointers let one loop run over ten knobs; the offset says where each one's
		// parameter lies within a band.
		pengui::Knob& (Band::*knob) ();
		int offset;
	};
	Case const case_arr [] = {
		{ &Band::use_delay_knob, Band::Offset_DELAY }, { &Band::use_cutoff_knob, Band::Offset_CUTOFF },
		{ &Band::use_fatness_knob, Band::Offset_FATNESS }, { &Band::use_res_knob, Band::Offset_RES },
		{ &Band::use_dist_type_knob, Band::Offset_DIST_TYPE }, { &Band::use_dist_lvl_knob, Band::Offset_DIST_LVL },
		{ &Band::use_dist_dens_knob, Band::Offset_DIST_DENS }, { &Band::use_dry_wet_knob, Band::Offset_DRY_WET },
		{ &Band::use_gain_knob, Band::Offset_GAIN }, { &Band::use_pan_knob, Band::Offset_PAN }
	};
	pengui::MouseClick right(pengui::Rect(), pengui::Coord2D(), pengui::MouseMessage::MouseState_RIGHT,
	                         pengui::MouseMessage::AltKeys_NONE, pengui::MouseMessage::MouseState_RELEASED);
	double val = 0.2;
	for (Case const& c : case_arr)
	{
		pengui::Knob& knob = (rig.pane.use_band(2).*c.knob)();
		knob.get_listener()->spy_message_pre(right);
		// Each knob gets a value of its own, about 0.25 for the first up to 0.70 for the last, so
		// a value left by an earlier row cannot pass for this one.
		val += 0.05;
		knob.set_val_user(val, 200);
		for (int b = 0; b < 4; ++b)
		{
			EXPECT_NEAR(val, rig.param(652 + 141 * b + c.offset).get_norm_val(), 1e-6) << c.offset << " band " << b;
		}
		// The neighbouring setting stays.
		EXPECT_NE(float(val), rig.param(652 + c.offset + 1).get_norm_val()) << c.offset;
	}
}

TEST(GuiPaneEffectTest, FilterSwitchManagersWithoutTheirListenerMirrorNothing)
{
	// The template arguments match band 0's first parameter and the step between bands, as in 652
	// + 141 * b.
	FilterRcMgr<652, 141> mgr;
	int ind_arr [3] = {};
	EXPECT_EQ(0, mgr.find_ind_mirror_arr(ind_arr));
	pengui::MouseClick right(pengui::Rect(), pengui::Coord2D(), pengui::MouseMessage::MouseState_RIGHT,
	                         pengui::MouseMessage::AltKeys_NONE, pengui::MouseMessage::MouseState_RELEASED);
	mgr.misc_spy_message_pre(right);
	mgr.misc_change_num_val(0.5, 200);
	// Arming depends on the mouse message, so it happens even with nothing to mirror.
	EXPECT_TRUE(mgr.is_armed());
}

}  // namespace
