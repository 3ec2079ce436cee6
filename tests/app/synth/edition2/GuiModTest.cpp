// The second edition's modulation area: its LFO and envelope value tables
// against the first edition's, the binding of a modulated parameter into
// the layout's last group with this edition's skins and readout, and the
// two sets, which overlap, shown one at a time beside the scopes and the
// copy and paste buttons that share their group.
#include "synth/panels/GuiLfo.h"
#include "synth/panels/GuiModAdsr.h"
#include "synth/panels/JxvMainParamMgr.h"
#include "synth/edition2/GuiEdit.h"
#include "synth/edition2/GuiMod.h"
#include "synth/edition2/GuiOscilloMgr.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"
#include "synth/panels/pane_bind_fnc.h"

#include "support/PaneHarness.h"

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

#include <functional>
#include <string>
#include <vector>

namespace
{

using pengui::Coord2D;
using plx_test::edition2::PaneHarness;
using L = mppi::LfoParamMgr;
using A = mppi::AdsrParamMgr;
using Lfo = edition2::GuiLfo;
using Adsr = edition2::GuiModAdsr;

// Shared by the names and values of both sub-panels, and by the font check of the bound text
// boxes.
constexpr long READOUT = 0xFFDC38;
constexpr auto LEFT = pengui::TextFrame::Justification_LEFT;
constexpr auto RIGHT = pengui::TextFrame::Justification_RIGHT;

// The value in use, the expected one and the first edition's, all widened to long so that colours
// and justifications sit beside coordinates.
struct ModValueRow
{
	char const* name;
	long got;
	long want;
	long first;
};

TEST(Edition2GuiModValues, TheSubPanelsHaveTheirOwnValueTable)
{
	ModValueRow const row_arr [] = {
		{ "TYPE_CTRL_X", Lfo::TYPE_CTRL_X, 110, ::GuiLfo::TYPE_CTRL_X },
		{ "TYPE_CTRL_Y", Lfo::TYPE_CTRL_Y, 70, ::GuiLfo::TYPE_CTRL_Y },
		{ "AMP_CTRL_Y", Lfo::AMP_CTRL_Y, 103, ::GuiLfo::AMP_CTRL_Y },
		{ "PER_CTRL_X", Lfo::PER_CTRL_X, 27, ::GuiLfo::PER_CTRL_X },
		{ "RESYNC_CTRL_X", Lfo::RESYNC_CTRL_X, 51, ::GuiLfo::RESYNC_CTRL_X },
		{ "SH_CTRL_X", Lfo::SH_CTRL_X, 75, ::GuiLfo::SH_CTRL_X },
		{ "SMOOTH_CTRL_X", Lfo::SMOOTH_CTRL_X, 99, ::GuiLfo::SMOOTH_CTRL_X },
		{ "NAME_TB_W", Lfo::NAME_TB_W, 37, ::GuiLfo::NAME_TB_W },
		{ "VAL_TB_X", Lfo::VAL_TB_X, 38, ::GuiLfo::VAL_TB_X },
		{ "VAL_TB_W", Lfo::VAL_TB_W, 65, ::GuiLfo::VAL_TB_W },
		{ "UNIT_TB_X", Lfo::UNIT_TB_X, 107, ::GuiLfo::UNIT_TB_X },
		{ "UNIT_TB_H", Lfo::UNIT_TB_H, 12, ::GuiLfo::UNIT_TB_H },
		{ "TEXT_COLOR_NAME", Lfo::TEXT_COLOR_NAME, READOUT, ::GuiLfo::TEXT_COLOR_NAME },
		{ "TEXT_COLOR_VAL", Lfo::TEXT_COLOR_VAL, READOUT, ::GuiLfo::TEXT_COLOR_VAL },
		{ "VAL_TB_JUST", Lfo::VAL_TB_JUST, RIGHT, ::GuiLfo::VAL_TB_JUST },
		{ "UNIT_TB_JUST", Lfo::UNIT_TB_JUST, RIGHT, ::GuiLfo::UNIT_TB_JUST },
		{ "ADSR_AMT_CTRL_X", Adsr::ADSR_AMT_CTRL_X, 17, ::GuiModAdsr::ADSR_AMT_CTRL_X },
		{ "ADSR_ATK_CTRL_X", Adsr::ADSR_ATK_CTRL_X, 30, ::GuiModAdsr::ADSR_ATK_CTRL_X },
		{ "ADSR_DCY_CTRL_X", Adsr::ADSR_DCY_CTRL_X, 53, ::GuiModAdsr::ADSR_DCY_CTRL_X },
		{ "ADSR_SUS_LVL_CTRL_X", Adsr::ADSR_SUS_LVL_CTRL_X, 76, ::GuiModAdsr::ADSR_SUS_LVL_CTRL_X },
		{ "ADSR_SUS_TIME_CTRL_X", Adsr::ADSR_SUS_TIME_CTRL_X, 99, ::GuiModAdsr::ADSR_SUS_TIME_CTRL_X },
		{ "ADSR_RLS_CTRL_X", Adsr::ADSR_RLS_CTRL_X, 122, ::GuiModAdsr::ADSR_RLS_CTRL_X },
		{ "ADSR_VELO_CTRL_X", Adsr::ADSR_VELO_CTRL_X, 89, ::GuiModAdsr::ADSR_VELO_CTRL_X },
		{ "ADSR_NAME_TB_W", Adsr::ADSR_NAME_TB_W, 48, ::GuiModAdsr::ADSR_NAME_TB_W },
		{ "ADSR_VAL_TB_X", Adsr::ADSR_VAL_TB_X, 65, ::GuiModAdsr::ADSR_VAL_TB_X },
		{ "ADSR_UNIT_TB_X", Adsr::ADSR_UNIT_TB_X, 108, ::GuiModAdsr::ADSR_UNIT_TB_X },
		{ "TEXT_COLOR_NAME", Adsr::TEXT_COLOR_NAME, READOUT, ::GuiModAdsr::TEXT_COLOR_NAME },
		{ "TEXT_COLOR_VAL", Adsr::TEXT_COLOR_VAL, READOUT, ::GuiModAdsr::TEXT_COLOR_VAL },
		{ "ADSR_NAME_TB_JUST", Adsr::ADSR_NAME_TB_JUST, LEFT, ::GuiModAdsr::ADSR_NAME_TB_JUST },
	};
	for (ModValueRow const& r : row_arr)
	{
		EXPECT_EQ(r.want, r.got) << r.name;
		// A row must differ from the first edition, so a constant that is merely inherited fails
		// here. Values that stay the same are checked after the loop.
		EXPECT_NE(r.first, r.got) << r.name;
	}
	// What stays: the LFO name on the left, the envelope's value on the right.
	EXPECT_EQ(::GuiLfo::NAME_TB_JUST, Lfo::NAME_TB_JUST);
	EXPECT_EQ(::GuiModAdsr::ADSR_VAL_TB_JUST, Adsr::ADSR_VAL_TB_JUST);
}

std::string param_name(PaneHarness& h, int index)
{
	// Zero-filled, and returned as a std::string, so that callers compare the names by content.
	char txt [256] = {};
	h.param(index).get_name(txt, sizeof(txt));
	return txt;
}

// The first parameter followed by its LFO settings.
int find_modulated(PaneHarness& h)
{
	int const n = h.gui().get_dsp()->get_nbr_param();
	// The settings take the 13 indices after the parameter: 1 to 6 for the LFO, 7 to 13 for the
	// envelope. The bound keeps m + 13 within the parameter list, so a match has room for its
	// whole block.
	for (int m = 0; m + 13 < n; ++m)
	{
		if (param_name(h, m + 1) == param_name(h, m) + " LFO Per")
		{
			return m;
		}
	}
	// Callers test for this before they add an offset to the result.
	return -1;
}

// One modulated parameter's control as a pane binds it.
struct BoundParam
{
	// These three are what pane_bind_mod() ties to one parameter index. They stay together because
	// the manager goes on working with the control and the listener after the bind.
	pengui::Knob _ctrl;
	mppi::MainParamCtrlListener _listener;
	JxvMainParamMgr _mgr;
};

// A modulated parameter bound by the edition's root, its sub-control group
// hung in the centre pane. Selecting the parameter puts both its sets in
// that group at overlapping places: show() keeps one set there, as the
// area of this edition has no control choosing between them.
struct ModRig
{
	// Declared first, so it outlives the destructor body. It also holds the pane that b_ptr refers
	// to, which is why nothing is deleted here.
	PaneHarness h;
	int m = -1;
	BoundParam* b_ptr = nullptr;
	pengui::CtrlGroupItem* cgi_ptr = nullptr;
	// Set by show() alone. Tests that only bind or select never put the group in the centre pane,
	// and the destructor must then not take it out.
	bool hung_flag = false;

	ModRig()
	{
		if (!h.is_ready())
		{
			return;
		}
		m = find_modulated(h);
		b_ptr = &h.add_pane<BoundParam>();
		// Binding creates the settings' controls and tells them their group, but adds none of them
		// to it; that waits for select().
		pane_bind_mod(h.gui(), b_ptr->_ctrl, b_ptr->_listener, b_ptr->_mgr, m);
		cgi_ptr = &h.gui().use_gui_layout().use_cgi(edition2::JXVarnixGui::MOD_CGI);
	}
	~ModRig()
	{
		if (b_ptr != nullptr)
		{
			// Comes first, so that the settings leave their group before the group itself leaves
			// the centre pane.
			b_ptr->_mgr.deselect();
		}
		if (hung_flag)
		{
			h.group().erase(*cgi_ptr);
			cgi_ptr->set_father(nullptr);
		}
	}

	// Selects the parameter and takes the other set's controls and boxes out.
	void show(bool lfo_flag)
	{
		// Has to precede the removal below, since selecting is what fills the group. Call show()
		// once per rig: a second call would push the group into the pane again.
		b_ptr->_mgr.select();
		// The set that is not wanted. The cast on one branch gives the conditional its common base
		// type.
		mppi::ModPanelMgrBase& other = lfo_flag ? static_cast<mppi::ModPanelMgrBase&>(b_ptr->_mgr.use_adsr_mgr())
		                                        : b_ptr->_mgr.use_lfo_mgr();
		// Runs to the larger of the two type counts, so one loop serves either panel. It relies on
		// a null sub-manager for a type the panel does not have.
		for (int type = 0; type < L::ParamType_NBR_ELT || type < A::ParamType_NBR_ELT; ++type)
		{
			mppi::ModParamMgr* const sub_ptr = other.use_sub_mgr(type);
			if (sub_ptr == nullptr)
			{
				continue;
			}
			// Selecting shows the readout boxes of just one setting per set, so erase() is also
			// called here for boxes that are not in the group.
			for (pengui::ControlInterface* ctrl_ptr : { static_cast<pengui::ControlInterface*>(sub_ptr->use_ctrl()),
			        static_cast<pengui::ControlInterface*>(sub_ptr->use_tb_name()),
			        static_cast<pengui::ControlInterface*>(sub_ptr->use_tb_val()),
			        static_cast<pengui::ControlInterface*>(sub_ptr->use_tb_unit()) })
			{
				if (ctrl_ptr != nullptr)
				{
					cgi_ptr->erase(*ctrl_ptr);
				}
			}
		}
		h.group().push_back(*cgi_ptr);
		// From here on the destructor has to unhook the group.
		hung_flag = true;
		h.show_layout();
		h.open();
	}
};

TEST(Edition2GuiMod, AModulatedParameterGetsThisEditionsSettingsInTheLastGroup)
{
	ModRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	ASSERT_GE(rig.m, 0);
	PaneHarness& h = rig.h;
	int const m = rig.m;
	L& lfo = rig.b_ptr->_mgr.use_lfo_mgr();
	A& adsr = rig.b_ptr->_mgr.use_adsr_mgr();
	mppi::MetaControlList& mcl = h.gui().use_mcl();
	edition2::JxvGuiCtrlSetup& skin = h.gui().use_ctrl_setup();
	// Unattached controls that carry the two expected skins; their boxes are the reference for
	// every row below.
	pengui::Knob kn_49;
	skin.setup_kn_49(kn_49);
	pengui::Switch sw_42;
	skin.setup_sw_42(sw_42);

	// LFO_TIME and ADSR_TIME are knobs too, with the same skin. What sets them apart is the class
	// of their listener.
	enum Kind { KNOB, SWITCH, LFO_TIME, ADSR_TIME };
	struct Row { int offset; bool lfo_flag; int type; Kind kind; Coord2D pos; };
	// Offsets follow the order of the parameters, not the places on screen: the sustain time has
	// offset 10 and x 99, while the sustain level has offset 11 and x 76.
	for (Row const& r : {
		Row { 1, true, L::ParamType_PER, LFO_TIME, Coord2D(27, 77) },
		Row { 2, true, L::ParamType_DEPTH, KNOB, Coord2D(14, 103) },
		Row { 3, true, L::ParamType_WF, SWITCH, Coord2D(110, 70) },
		Row { 4, true, L::ParamType_SH, KNOB, Coord2D(75, 77) },
		Row { 5, true, L::ParamType_SMOOTH, KNOB, Coord2D(99, 77) },
		Row { 6, true, L::ParamType_RESYNC, KNOB, Coord2D(51, 77) },
		Row { 7, false, A::ParamType_AMT, KNOB, Coord2D(17, 103) },
		Row { 8, false, A::ParamType_ATK, ADSR_TIME, Coord2D(30, 77) },
		Row { 9, false, A::ParamType_DCY, ADSR_TIME, Coord2D(53, 77) },
		Row { 10, false, A::ParamType_SUS_TIME, ADSR_TIME, Coord2D(99, 77) },
		Row { 11, false, A::ParamType_SUS_LVL, KNOB, Coord2D(76, 77) },
		Row { 12, false, A::ParamType_RLS, ADSR_TIME, Coord2D(122, 77) },
		Row { 13, false, A::ParamType_VELO, KNOB, Coord2D(89, 103) } })
	{
		int const index = m + r.offset;
		SCOPED_TRACE(param_name(h, index));
		mppi::ModPanelMgrBase& panel = r.lfo_flag ? static_cast<mppi::ModPanelMgrBase&>(lfo) : adsr;
		mppi::ModParamMgr& sub = *panel.use_sub_mgr(r.type);
		EXPECT_EQ(index, sub.get_index());
		ASSERT_NE(nullptr, sub.use_ctrl());
		EXPECT_EQ(r.pos, sub.use_ctrl()->get_rel_coord());
		EXPECT_EQ(r.kind == SWITCH, dynamic_cast<pengui::Switch*>(sub.use_ctrl()) != nullptr);
		EXPECT_EQ((r.kind == SWITCH) ? sw_42.get_box() : kn_49.get_box(), sub.use_ctrl()->get_box());
		// Both listener checks run for each row, so a plain knob or the switch fails if it was
		// given either time listener.
		EXPECT_EQ(r.kind == LFO_TIME, dynamic_cast<mppi::TimeNListenerLfoPer*>(sub.use_ctrl_listener()) != nullptr);
		EXPECT_EQ(r.kind == ADSR_TIME, dynamic_cast<mppi::TimeNListenerAdsrTime*>(sub.use_ctrl_listener()) != nullptr);
		// The control list is indexed by host parameter, so the setting has to be registered under
		// its own index, not under that of the parameter it modulates.
		EXPECT_EQ(sub.use_ctrl(), mcl [size_t(index)].use_control());
		EXPECT_EQ(rig.cgi_ptr, sub.use_ctrl_cgi_ptr());
		EXPECT_EQ(rig.cgi_ptr, sub.use_tb_name_cgi_ptr());
		EXPECT_EQ(rig.cgi_ptr, sub.use_tb_unit_cgi_ptr());
		EXPECT_NE(nullptr, dynamic_cast<mppi::ParamMidiCmdMod*>(sub.get_optional_mgr().get()));

		pengui::TextBox const& name = *sub.use_tb_name();
		pengui::TextBox const& val = *sub.use_tb_val();
		pengui::TextBox const& unit = *sub.use_tb_unit();
		for (pengui::TextBox const* tb_ptr : { &name, &val, &unit })
		{
			EXPECT_EQ(READOUT, tb_ptr->get_font_color());
			// Nothing has been selected yet, so the boxes still hold the text they were given when
			// bound.
			EXPECT_STREQ("1234567", tb_ptr->get_text());
			EXPECT_EQ(53, tb_ptr->get_rel_coord().y);
			EXPECT_EQ(pengui::Rect(0, 0, tb_ptr->get_frame_size().x, 12), tb_ptr->get_box());
		}
		EXPECT_EQ(LEFT, name.get_justification());
		EXPECT_EQ(RIGHT, val.get_justification());
		EXPECT_EQ(RIGHT, unit.get_justification());
		EXPECT_EQ(r.lfo_flag ? "LFO param val :" : "ADSR parameter value:", val.get_legend());
		// The envelope boxes adjoin: the name starts at 17 and is 48 wide, so it ends at 65, where
		// the value begins.
		EXPECT_EQ(r.lfo_flag ? Coord2D(16, 53) : Coord2D(17, 53), name.get_rel_coord());
		EXPECT_EQ(r.lfo_flag ? Coord2D(38, 53) : Coord2D(65, 53), val.get_rel_coord());
		EXPECT_EQ(r.lfo_flag ? Coord2D(107, 53) : Coord2D(108, 53), unit.get_rel_coord());
	}
	// The scopes follow the parameter; nothing shows before it is selected,
	// then both sets, the readouts of a first setting of each, and the copy
	// and paste buttons, in the group that holds the scopes.
	EXPECT_EQ(&h.gui().use_oscillo_mgr(), rig.b_ptr->_mgr.use_oscillo_mgr());
	// The group already holds the scopes, so the counts below are taken relative to this one.
	int const nbr_before = rig.cgi_ptr->get_nbr_controls();
	rig.b_ptr->_mgr.select();
	// 19 is the 13 setting controls plus three readout boxes for each of the two sets; the other 2
	// are the copy and paste buttons.
	EXPECT_EQ(nbr_before + 19 + 2, rig.cgi_ptr->get_nbr_controls());
	edition2::GuiEdit& edit = h.gui().use_gui_edit();
	bool copy_flag = false;
	bool paste_flag = false;
	for (int i = 0; i < rig.cgi_ptr->get_nbr_controls(); ++i)
	{
		// Compared by address, so the test does not care where in the group the buttons were
		// added.
		copy_flag = copy_flag || rig.cgi_ptr->use_control(i) == &edit.use_copy_button();
		paste_flag = paste_flag || rig.cgi_ptr->use_control(i) == &edit.use_paste_button();
	}
	EXPECT_TRUE(copy_flag);
	EXPECT_TRUE(paste_flag);
	rig.b_ptr->_mgr.deselect();
	EXPECT_EQ(nbr_before, rig.cgi_ptr->get_nbr_controls());
}

// The knob at the top left of the hit box, dragged up while only its set is
// shown: the setting's host parameter follows through the adapter.
TEST(Edition2GuiMod, EachSetShownAloneDrivesItsHostParameters)
{
	struct Case { bool lfo_flag; int type; int offset; };
	// One setting of each set, the first in its row: the LFO period at x 27 and the envelope
	// attack at x 30, both at y 77.
	for (Case const& c : { Case { true, L::ParamType_PER, 1 }, Case { false, A::ParamType_ATK, 8 } })
	{
		ModRig rig;
		ASSERT_TRUE(rig.h.is_ready());
		rig.show(c.lfo_flag);
		mppi::ModPanelMgrBase& panel = c.lfo_flag ? static_cast<mppi::ModPanelMgrBase&>(rig.b_ptr->_mgr.use_lfo_mgr())
		                                          : rig.b_ptr->_mgr.use_adsr_mgr();
		pengui::ControlInterface& knob = *panel.use_sub_mgr(c.type)->use_ctrl();
		// The record is reached through the class and not through one harness, so entries from an
		// earlier rig have to go before the drag.
		PaneHarness::automation().clear();
		double const before = knob.get_val();
		pengui::Rect const& box = knob.get_box();
		// The box is relative to the control, so its centre is added to the control's absolute
		// position. The negative distance moves the pointer up.
		rig.h.drag(knob.get_coord() + Coord2D((box.left + box.right) / 2, (box.top + box.bottom) / 2), -15);
		EXPECT_NE(before, knob.get_val()) << c.offset;
		// The knob works in double and the host parameter in float, hence the comparison at float
		// precision.
		EXPECT_FLOAT_EQ(float(knob.get_val()), rig.h.param(rig.m + c.offset).get_norm_val()) << c.offset;
		bool found = false;
		for (plx_test::Automation const& a : PaneHarness::automation())
		{
			// One entry with the right index is enough, as a drag may record several changes.
			found = found || a._index == rig.m + c.offset;
		}
		EXPECT_TRUE(found) << c.offset;
	}
}

TEST(Edition2GuiMod, NothingIsBoundBeforeTheAreaIsInitialised)
{
	// The argument leaves out the initialisation that ModRig gets by default, so the bind meets an
	// area that is not ready.
	PaneHarness h(false);
	ASSERT_TRUE(h.is_ready());
	int const m = find_modulated(h);
	ASSERT_GE(m, 0);
	BoundParam& b = h.add_pane<BoundParam>();
	pane_bind_mod(h.gui(), b._ctrl, b._listener, b._mgr, m);
	for (int type = 0; type < L::ParamType_NBR_ELT; ++type)
	{
		// The sub-managers already exist at this point; what they lack is a control. Each loop
		// therefore stays within its own panel's types.
		EXPECT_EQ(nullptr, b._mgr.use_lfo_mgr().use_sub_mgr(type)->use_ctrl()) << type;
	}
	for (int type = 0; type < A::ParamType_NBR_ELT; ++type)
	{
		EXPECT_EQ(nullptr, b._mgr.use_adsr_mgr().use_sub_mgr(type)->use_ctrl()) << type;
	}
	// The main parameter is bound all the same; only its modulation settings are left out.
	EXPECT_EQ(m, b._listener.get_param_index());
}

TEST(Edition2GuiModHarness, EachSetDrawsAsItsCommittedPicture)
{
	for (bool lfo_flag : { true, false })
	{
		// A separate process for each set, so neither picture can be affected by state left from
		// drawing the other. The flag is captured by value.
		plx_test::expect_in_own_process([lfo_flag] () -> std::string {
			ModRig rig;
			// Without a modulated parameter there is nothing to select, so both cases end before
			// show() is reached.
			if (!rig.h.is_ready() || rig.m < 0)
			{
				return "no plug-in";
			}
			rig.show(lfo_flag);
			return rig.h.compare_centre_with_golden(lfo_flag ? "mod_lfo" : "mod_adsr");
		});
	}
}

}  // namespace
