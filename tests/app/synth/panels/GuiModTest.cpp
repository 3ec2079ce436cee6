/*
 * Exercises the modulation area of the editor: its notch tables, the set-up of its two sub-panels
 * and the thirteen LFO and ADSR settings that follow a modulated parameter. Most tests find such a
 * parameter by name in a PaneHarness, then hand a knob, a listener and a manager to
 * pane_bind_mod(). The area has to be initialised through the rig before the bind, or the settings
 * get no controls. The checks then go through the managers to controls, text boxes and host
 * parameters, and the last one compares a drawing with a stored picture.
 */
#include "synth/panels/GuiLfo.h"
#include "synth/panels/GuiMod.h"
#include "synth/panels/GuiModAdsr.h"
#include "synth/panels/JxvMainParamMgr.h"
#include "synth/panels/pane_bind_fnc.h"
#include "synth/editor/mod_bind_fnc.h"

#include "app/synth/support/MidiPanelRig.h"

#include "mppi/editor/MainParamCtrlListener.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/editor/ModParamCtrlListener.h"
#include "mppi/midi/ParamMidiCmdMod.h"
#include "mppi/editor/TimeNListenerAdsrTime.h"
#include "mppi/editor/TimeNListenerLfoPer.h"
#include "pengui/Knob.h"
#include "pengui/Switch.h"
#include "pengui/TextBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

using pengui::Coord2D;
using plx_test::MidiPanelRig;
using plx_test::PaneHarness;
using L = mppi::LfoParamMgr;
using A = mppi::AdsrParamMgr;

std::string param_name(PaneHarness& h, int index)
{
	char txt [256] = {};
	h.param(index).get_name(txt, sizeof(txt));
	return txt;
}

// The first parameter followed by its LFO settings.
int find_modulated(PaneHarness& h)
{
	int const n = h.gui().get_dsp()->get_nbr_param();
	// The bound keeps all thirteen following settings in range: with n = 14 only m = 0 is tried,
	// and with fewer parameters the loop is skipped and the result is -1.
	for (int m = 0; m + 13 < n; ++m)
	{
		if (param_name(h, m + 1) == param_name(h, m) + " LFO Per")
		{
			return m;
		}
	}
	return -1;
}

// One modulated parameter's control as a pane binds it.
struct BoundParam
{
	pengui::Knob _ctrl;
	mppi::MainParamCtrlListener _listener;
	JxvMainParamMgr _mgr;
};

TEST(GuiMod, the_notch_lists_hold_the_beat_values)
{
	// References to arrays of a fixed size compile only if the tables hold exactly 31 and 36
	// entries, so a changed length stops the build.
	double const (&per) [31] = mod_bind_fnc::_lfo_per_notch_list;
	double const (&adsr) [36] = mod_bind_fnc::_adsr_time_notch_list;
	struct Case { double got; double want; };
	for (Case const& c : {
		Case { per [0], 1.0 / 64 }, Case { per [9], 3.0 / 8 }, Case { per [13], 1 }, Case { per [14], 4.0 / 3 },
		Case { per [30], 256 }, Case { adsr [0], 0 }, Case { adsr [1], 1.0 / 256 }, Case { adsr [4], 1.0 / 92 },
		Case { adsr [5], 1.0 / 64 }, Case { adsr [35], 256 } })
	{
		EXPECT_DOUBLE_EQ(c.want, c.got);
	}
	// The envelope table is the LFO table behind five shorter entries: per [30] matches adsr [35],
	// both 256. The loop starts at 1 because it reads per [i - 1]; per [0] and adsr [5] are
	// covered above, both being 1/64.
	for (int i = 1; i < 31; ++i)
	{
		EXPECT_EQ(per [i], adsr [i + 5]) << i;
		EXPECT_LT(per [i - 1], per [i]) << i;
	}
}

TEST(GuiMod, init_reaches_both_sub_panels)
{
	GuiMod mod;
	EXPECT_EQ(nullptr, mod.use_gui_lfo().get_gui());
	EXPECT_EQ(nullptr, mod.use_gui_adsr().get_gui());
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	EXPECT_EQ(0, mod.init(h.gui()));
	EXPECT_EQ(&h.gui(), mod.use_gui_lfo().get_gui());
	EXPECT_EQ(&h.gui(), mod.use_gui_adsr().get_gui());
	EXPECT_EQ(0, mod.build());
}

TEST(GuiMod, the_thirteen_settings_follow_the_modulated_parameter)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	rig.init_mod();
	rig.init_midi();
	int const m = find_modulated(h);
	ASSERT_GE(m, 0);
	// Counted before the bind, so that the later comparison shows whether binding alone adds
	// anything to the group.
	pengui::CtrlGroupItem* const group_ptr = &h.gui().use_gui_layout().use_cgi(3);
	int const nbr_before = group_ptr->get_nbr_controls();
	BoundParam& b = h.add_pane<BoundParam>();
	pane_bind_mod(h.gui(), b._ctrl, b._listener, b._mgr, m);
	L& lfo = b._mgr.use_lfo_mgr();
	A& adsr = b._mgr.use_adsr_mgr();
	mppi::MetaControlList& mcl = h.gui().use_mcl();

	enum Kind { KNOB, SWITCH, LFO_TIME, ADSR_TIME };
	// The offset counts from the modulated parameter and the suffix is appended to its name: if m
	// were 100, the row with offset 8 would stand for parameter 108, named like parameter 100 plus
	// " ADSR Atk-T".
	struct Row { int offset; char const* suffix; bool lfo_flag; int type; Kind kind; Coord2D pos; };
	for (Row const& r : {
		Row { 1, " LFO Per", true, L::ParamType_PER, LFO_TIME, Coord2D(GuiLfo::PER_CTRL_X, GuiLfo::PER_CTRL_Y) },
		Row { 2, " LFO Amt", true, L::ParamType_DEPTH, KNOB, Coord2D(GuiLfo::AMP_CTRL_X, GuiLfo::AMP_CTRL_Y) },
		Row { 3, " LFO WF", true, L::ParamType_WF, SWITCH, Coord2D(GuiLfo::TYPE_CTRL_X, GuiLfo::TYPE_CTRL_Y) },
		Row { 4, " LFO S&H", true, L::ParamType_SH, KNOB, Coord2D(GuiLfo::SH_CTRL_X, GuiLfo::SH_CTRL_Y) },
		Row { 5, " LFO Smooth", true, L::ParamType_SMOOTH, KNOB, Coord2D(159, 30) },
		Row { 6, " LFO Resync", true, L::ParamType_RESYNC, KNOB, Coord2D(103, 37) },
		Row { 7, " ADSR Amt", false, A::ParamType_AMT, KNOB, Coord2D(489, 40) },
		Row { 8, " ADSR Atk-T", false, A::ParamType_ATK, ADSR_TIME, Coord2D(384, 81) },
		Row { 9, " ADSR Dcy-T", false, A::ParamType_DCY, ADSR_TIME, Coord2D(416, 77) },
		Row { 10, " ADSR Sus-T", false, A::ParamType_SUS_TIME, ADSR_TIME, Coord2D(455, 42) },
		Row { 11, " ADSR Sus-L", false, A::ParamType_SUS_LVL, KNOB, Coord2D(450, 74) },
		Row { 12, " ADSR Rel-T", false, A::ParamType_RLS, ADSR_TIME, Coord2D(484, 72) },
		Row { 13, " ADSR Vel", false, A::ParamType_VELO, KNOB, Coord2D(353, 87) } })
	{
		SCOPED_TRACE(r.suffix);
		// The two panels number their types separately, so the flag picks the panel before the
		// type is looked up. The cast gives both branches of the conditional a common base type;
		// without it the expression does not compile.
		mppi::ModPanelMgrBase& panel = r.lfo_flag ? static_cast<mppi::ModPanelMgrBase&>(lfo) : adsr;
		mppi::ModParamMgr& sub = *panel.use_sub_mgr(r.type);
		int const index = m + r.offset;
		EXPECT_EQ(param_name(h, m) + r.suffix, param_name(h, index));
		EXPECT_EQ(index, sub.get_index());
		// A fatal check, since the next lines dereference the control. It leaves the whole test,
		// not just the row.
		ASSERT_NE(nullptr, sub.use_ctrl());
		EXPECT_EQ(r.pos, sub.use_ctrl()->get_rel_coord());
		// Each comparison works in both directions: a row of the named kind must have the class,
		// and a row of another kind must not.
		EXPECT_EQ(r.kind == SWITCH, dynamic_cast<pengui::Switch*>(sub.use_ctrl()) != nullptr);
		EXPECT_EQ(r.kind == LFO_TIME, dynamic_cast<mppi::TimeNListenerLfoPer*>(sub.use_ctrl_listener()) != nullptr);
		EXPECT_EQ(r.kind == ADSR_TIME, dynamic_cast<mppi::TimeNListenerAdsrTime*>(sub.use_ctrl_listener()) != nullptr);
		EXPECT_NE(nullptr, dynamic_cast<mppi::ModParamCtrlListener*>(sub.use_ctrl_listener()));
		EXPECT_EQ(sub.use_ctrl(), mcl [size_t(index)].use_control());
		EXPECT_EQ(group_ptr, sub.use_ctrl_cgi_ptr());
		EXPECT_EQ(group_ptr, sub.use_tb_val_cgi_ptr());
		EXPECT_NE(nullptr, sub.use_tb_val_listener());
		EXPECT_NE(nullptr, dynamic_cast<mppi::ParamMidiCmdMod*>(sub.get_optional_mgr().get()));

		pengui::TextBox const& name = *sub.use_tb_name();
		pengui::TextBox const& val = *sub.use_tb_val();
		pengui::TextBox const& unit = *sub.use_tb_unit();
		EXPECT_STREQ("1234567", val.get_text());
		EXPECT_EQ(pengui::TextFrame::Justification(r.lfo_flag ? 0 : 2), val.get_justification());
		EXPECT_EQ(0xAF623C, name.get_font_color());
		EXPECT_EQ(0xCE784C, val.get_font_color());
		EXPECT_EQ(0xCE784C, unit.get_font_color());
		EXPECT_EQ(r.lfo_flag ? "LFO param val :" : "ADSR parameter value:", val.get_legend());
		// The settings of one panel share the same places for value and unit, so two readouts of a
		// panel shown together would overlap.
		EXPECT_EQ(r.lfo_flag ? Coord2D(244, 62) : Coord2D(257, 84), val.get_rel_coord());
		EXPECT_EQ(r.lfo_flag ? Coord2D(283, 62) : Coord2D(301, 84), unit.get_rel_coord());
		EXPECT_EQ(r.lfo_flag ? Coord2D(44, 10) : Coord2D(31, 10), name.get_frame_size());
	}
	// The unbound types have no control.
	for (int type : { int(L::ParamType_FADE_IN), int(L::ParamType_SLOT_7), int(L::ParamType_SLOT_8) })
	{
		EXPECT_EQ(nullptr, lfo.use_sub_mgr(type)->use_ctrl());
	}
	EXPECT_EQ(-1, adsr.get_index(A::ParamType_SLOT_1));
	// Nothing is shown before the parameter is selected; selecting shows
	// the thirteen controls and the readout boxes of the first LFO and the
	// first envelope setting.
	EXPECT_EQ(nbr_before, group_ptr->get_nbr_controls());
	b._mgr.select();
	// 19 = 13 controls + 2 readouts of 3 boxes each: name, value and unit.
	EXPECT_EQ(nbr_before + 19, group_ptr->get_nbr_controls());
	b._mgr.deselect();
	EXPECT_EQ(nbr_before, group_ptr->get_nbr_controls());
}

TEST(GuiMod, the_settings_reach_their_host_parameters_both_ways)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	rig.init_mod();
	int const m = find_modulated(h);
	ASSERT_GE(m, 0);
	BoundParam& b = h.add_pane<BoundParam>();
	pane_bind_mod(h.gui(), b._ctrl, b._listener, b._mgr, m);
	L& lfo = b._mgr.use_lfo_mgr();
	// The automation record is reached through a static function and may hold earlier calls; once
	// cleared, its last entry can only come from the edit below.
	PaneHarness::automation().clear();
	lfo.use_sub_mgr(L::ParamType_DEPTH)->use_ctrl()->set_val_user(0.75, 255);
	EXPECT_NEAR(0.75, double(h.param(m + 2).get_norm_val()), 1e-6);
	ASSERT_FALSE(PaneHarness::automation().empty());
	EXPECT_EQ(m + 2, PaneHarness::automation().back()._index);

	// A host change reaches the control while the parameter is not selected.
	h.gui().use_mcl() [size_t(m + 11)].set_param(0.25, 1);
	EXPECT_NEAR(0.25, b._mgr.use_adsr_mgr().use_sub_mgr(A::ParamType_SUS_LVL)->use_ctrl()->get_val(), 1e-6);
}

TEST(GuiMod, nothing_is_bound_before_the_area_is_initialised)
{
	// No rig is made here, so init_mod() is not run: binding must then leave each LFO and ADSR
	// type without a control instead of failing.
	PaneHarness h(false, false);
	ASSERT_TRUE(h.is_ready());
	int const m = find_modulated(h);
	ASSERT_GE(m, 0);
	BoundParam& b = h.add_pane<BoundParam>();
	pane_bind_mod(h.gui(), b._ctrl, b._listener, b._mgr, m);
	for (int type = 0; type < L::ParamType_NBR_ELT; ++type)
	{
		EXPECT_EQ(nullptr, b._mgr.use_lfo_mgr().use_sub_mgr(type)->use_ctrl()) << type;
	}
	for (int type = 0; type < A::ParamType_NBR_ELT; ++type)
	{
		EXPECT_EQ(nullptr, b._mgr.use_adsr_mgr().use_sub_mgr(type)->use_ctrl()) << type;
	}
	// The main parameter is bound all the same.
	EXPECT_EQ(m, b._listener.get_param_index());
}

// In a process of its own, which reads the skin as the build draws it.
TEST(GuiMod, the_area_of_a_selected_parameter_draws_as_its_committed_picture)
{
	// With this style the child runs the test binary anew instead of carrying on from a fork, so
	// nothing that earlier tests left in memory reaches it.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The child passes with exit code 0 and "same picture" on stderr; an empty err means a match.
	// The inner block ends before _Exit(), which runs no destructors, so that the harness is torn
	// down first.
	EXPECT_EXIT({
		std::string err;
		{
			PaneHarness h(true);
			if (!h.is_ready())
			{
				err = "no plug-in";
			}
			else
			{
				MidiPanelRig rig(h);
				rig.init_mod();
				int const m = find_modulated(h);
				BoundParam& b = h.add_pane<BoundParam>();
				pane_bind_mod(h.gui(), b._ctrl, b._listener, b._mgr, m);
				pengui::CtrlGroupItem& cgi = h.gui().use_gui_layout().use_cgi(3);
				rig.hang(cgi);
				b._mgr.select();
				h.show_layout();
				h.open();
				err = h.compare_centre_with_golden("pane_mod");
				b._mgr.deselect();
			}
		}
		std::fprintf(stderr, "%s\n", err.empty() ? "same picture" : err.c_str());
		std::_Exit(err.empty() ? 0 : 1);
	}, ::testing::ExitedWithCode(0), "same picture");
}

}  // namespace
