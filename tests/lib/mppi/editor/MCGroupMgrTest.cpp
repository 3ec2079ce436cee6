/*
 * Builds two modulation groups over one set of hidden parameters and checks how they bind their
 * controls, replace each other on the panel and react to input. Each group receives the shared
 * master manager, then indices, controls and listeners, and associate_param() joins them. select()
 * makes a group current in the master and switches off the one shown before. Controls write their
 * actions to a common log and hidden parameters notify counting observers, and the tests compare
 * both.
 */
#include "mppi/hidden/HPDspPart.h"
#include "mppi/hidden/HPGuiCmd.h"
#include "mppi/hidden/HPGuiMgr.h"
#include "mppi/hidden/HPMasterMgr.h"
#include "mppi/hidden/HPMetaControlList.h"
#include "mppi/editor/MCGroupMgr.h"
#include "mppi/editor/MCListenerBase.h"
#include "mppi/editor/MCParamTbListener.h"
#include "mppi/editor/MCSelMenuListener.h"
#include "mppi/midi/MPCSelMode.h"
#include "mppi/editor/ModParamMgr.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/midi/ParamMidiCmdMain.h"
#include "mppi/midi/ParamMidiCmdMod.h"
#include "mppi/params/ParamReserved.h"
#include "pengui/CtrlGroupItem.h"

#include "lib/mppi/support/ModPanelRig.h"
#include "lib/mppi/support/NamedParamDsp.h"

#include <gtest/gtest.h>

#include <memory>

using namespace mppi;
using plx_test::PanelLog;

namespace
{

class MCGroupPart : public plx_test::NamedParamDsp, public HPDspPart
{
public:
	MCGroupPart() : NamedParamDsp(3) {}
};

class MCGroupObserver : public NotifiedInterface
{
public:
	// Counts without looking at the value, so a test can tell a single write from a repeated one.
	void notify(NotifierInterface&) override { ++_cnt; }
	int _cnt = 0;
};

// Two groups: main parameters 1 ("P1") and 2 ("P2"), whose source,
// sensitivity and curve are hidden parameters 3g .. 3g + 2 (g = 0, 1). Slot
// controls are logged knobs; the sensitivity has a display box.
class MCGroupMgrTest : public ::testing::Test
{
protected:
	static constexpr int NBR_HP = 6;

	MCGroupMgrTest()
	{
		for (int k = 0; k < NBR_HP; ++k)
		{
			basic::SharedPtr<NormalizedParamInterface> p(new ParamReserved);
			// Parameters are registered in loop order, so _obs[k] watches hidden parameter k.
			p->set_observer(&_obs[k]);
			_part.use_hp_dsp_mgr().register_param(p);
		}
		_part.init_hp();
		_mcl.resize(NBR_HP);
		_gui_ptr = std::make_unique<HPGuiMgr>(_part.use_hp_main_mgr(), _mcl, _part.use_hp_main_mgr().use_gui_outbox());
		_part.use_hp_main_mgr().set_gui_mgr(*_gui_ptr);
		_cmd.set_main_mgr(_part.use_hp_main_mgr());
		_master.set_cmd_ptr(&_cmd);
		_master.set_mcl_ptr(&_mcl);
		_master.set_mgr_ptr(_gui_ptr.get());
		_master.set_dsp_ptr(&_part);
		// Set before the groups bind, so the binding has to carry 0.25 to group 0's sensitivity
		// knob, where the first test reads it back.
		_part.use_hp_dsp_mgr().use_param_ref(1).set_norm_val(0.25f);
		for (int g = 0; g < 2; ++g)
		{
			build(g);
		}
		for (auto& o : _obs)
		{
			// Binding the groups has already notified the observers; clearing the counts leaves
			// each test with its own changes only.
			o._cnt = 0;
		}
	}

	void build(int g)
	{
		MCGroupMgr& grp = _grp[g];
		std::string const tag = "G" + std::to_string(g);
		grp.set_master_mgr_ptr(_master);
		grp.set_main_index(g + 1);
		for (int s = 0; s < 3; ++s)
		{
			// Group 1 gets hidden indices 3, 4 and 5.
			grp.set_index(MCGroupMgr::ParamType(s), 3 * g + s);
		}
		for (int s = 0; s < 3; ++s)
		{
			_knob[g][s] = new plx_test::PanelKnob(_log, tag + " c" + std::to_string(s));
			// The shared pointer owns the knob; the raw pointer in _knob is kept only so that
			// tests can inspect it.
			grp.set_ctrl(MCGroupMgr::ParamType(s), basic::SharedPtr<pengui::ControlInterface>(_knob[g][s]));
		}
		_sens_box[g] = new plx_test::PanelBox(_log, tag + " d1");
		grp.set_disp_ctrl(MCGroupMgr::ParamType_SENS, basic::SharedPtr<pengui::ControlInterface>(_sens_box[g]));
		for (int s = 0; s < 3; ++s)
		{
			grp.set_ctrl_listener(MCGroupMgr::ParamType(s), basic::SharedPtr<MCListenerBase>(new MCListenerBase));
		}
		grp.set_disp_listener(MCGroupMgr::ParamType_SENS, basic::SharedPtr<MCListenerBase>(new MCParamTbListener));
		grp.set_cgi_ptr(&_group);
		_name_box[g] = new plx_test::PanelBox(_log, tag + " name");
		grp.set_main_param_name_tb(basic::SharedPtr<pengui::TextBox>(_name_box[g]));
		// Has to come last, because it connects the indices, controls and listeners given above
		// and sends the current values to the controls.
		grp.associate_param();
	}

	NormalizedParamInterface& hp(int index) { return _part.use_hp_dsp_mgr().use_param_ref(index); }

	PanelLog _log;
	// Declared before _part, so the observers outlive the parameters that point to them.
	MCGroupObserver _obs[NBR_HP];
	MCGroupPart _part;
	HPMetaControlList _mcl;
	std::unique_ptr<HPGuiMgr> _gui_ptr;
	HPGuiCmd _cmd;
	HPMasterMgr _master;
	pengui::CtrlGroupItem _group;
	MCGroupMgr _grp[2];
	plx_test::PanelKnob* _knob[2][3] = {};
	plx_test::PanelBox* _sens_box[2] = {};
	plx_test::PanelBox* _name_box[2] = {};
};

TEST_F(MCGroupMgrTest, BindingConnectsSlotsAndSendsEachValueOnce)
{
	for (int g = 0; g < 2; ++g)
	{
		EXPECT_STREQ(g == 0 ? "P1" : "P2", _name_box[g]->get_text());
		for (int s = 0; s < 3; ++s)
		{
			EXPECT_TRUE(_mcl[size_t(3 * g + s)].is_connected());
			EXPECT_EQ(_knob[g][s], _mcl[size_t(3 * g + s)].use_control());
		}
	}
	MCGroupMgr fresh;
	MCGroupObserver obs;
	fresh.set_master_mgr_ptr(_master);
	fresh.set_main_index(2);
	fresh.set_index(MCGroupMgr::ParamType_SRC, 4);
	fresh.set_ctrl(MCGroupMgr::ParamType_SRC, basic::SharedPtr<pengui::ControlInterface>(new pengui::Knob));
	auto* l = new MCListenerBase;
	fresh.set_ctrl_listener(MCGroupMgr::ParamType_SRC, basic::SharedPtr<MCListenerBase>(l));
	// No index: the listener gets its slot manager and nothing else.
	auto* spare = new MCListenerBase;
	fresh.set_ctrl_listener(MCGroupMgr::ParamType_CURVE, basic::SharedPtr<MCListenerBase>(spare));
	// Replaces the fixture's observer for a moment, so the count covers just the binding of the
	// fresh group.
	hp(4).set_observer(&obs);
	fresh.associate_param();
	EXPECT_EQ(1, obs._cnt);
	EXPECT_EQ(4, l->get_param_index());
	EXPECT_EQ(&hp(4), &l->use_param());
	// Entry 4 was bound to group 1's sensitivity knob; the later binding takes it over.
	EXPECT_EQ(l, _mcl[4].use_listener());
	EXPECT_NE(nullptr, spare->use_param_mgr());
	EXPECT_EQ(-1, spare->get_param_index());
	// obs is local to this test, so the parameter must not keep pointing to it after the test
	// ends.
	hp(4).set_observer(&_obs[4]);

	// The value the binding sent is what the control shows.
	EXPECT_DOUBLE_EQ(0.25, _knob[0][1]->get_val());
}

TEST_F(MCGroupMgrTest, SelectingBWhileAIsCurrent)
{
	_grp[0].select();
	EXPECT_EQ(&_grp[0], _master.use_current_mgr_ptr());
	// Three knobs, the sensitivity box and the name box.
	EXPECT_EQ(5, _group.get_nbr_controls());
	_log.clear();

	_grp[1].select();
	const PanelLog expected = {
		"off G0 c0", "off G0 c1", "off G0 c2",
		"show G1 c0", "show G1 c1", "show G1 d1", "show G1 c2", "show G1 name", "on G1 c0"};
	PanelLog got;
	for (auto const& line : _log)
	{
		// Other kinds of line are dropped, so the test fixes only that the old group goes off
		// first, the new one is shown next and its source knob comes on last.
		if (line.find("off") == 0 || line.find("on") == 0 || line.find("show G1") == 0)
		{
			got.push_back(line);
		}
	}
	EXPECT_EQ(expected, got);
	EXPECT_EQ(&_grp[1], _master.use_current_mgr_ptr());
	// Still 5 and not 10: the old group's controls leave the control group when the new ones
	// enter.
	EXPECT_EQ(5, _group.get_nbr_controls());
	EXPECT_EQ(nullptr, _knob[0][0]->get_group());

	// Selecting the current group again changes nothing.
	_log.clear();
	_grp[1].select();
	EXPECT_TRUE(_log.empty());
}

TEST_F(MCGroupMgrTest, GroupWithoutControlGroupIgnoresSelection)
{
	MCGroupMgr loose;
	loose.set_master_mgr_ptr(_master);
	// This group has a master but was given no control group, so it does not become current.
	loose.select();
	EXPECT_EQ(nullptr, _master.use_current_mgr_ptr());
	_grp[0].select();
	// Deselecting it must not take away the five controls that group 0 has on display.
	loose.deselect();
	EXPECT_EQ(5, _group.get_nbr_controls());
}

TEST_F(MCGroupMgrTest, TypedSensitivity)
{
	struct Case
	{
		char const* _typed;
		float _hp_after;
		int _nbr_notes;
		char const* _box_after;
	};
	// The rows run in order on one parameter, so the 0.75 accepted first is what the two refused
	// entries must leave in place. Accepted text stays as typed, while refused text is rewritten
	// from the value with four decimals.
	const Case cases[] = {
		{"0.75", 0.75f, 1, "0.75"},
		{"much", 0.75f, 0, "0.7500"},  // does not scan: the box shows the value again
		{"inf", 0.75f, 0, "0.7500"},
	};
	for (auto const& c : cases)
	{
		_obs[1]._cnt = 0;
		_sens_box[0]->set_text(c._typed);
		_sens_box[0]->send_custom_event(MCParamTbListener::EVENT_TEXT_FINISHED, nullptr);
		EXPECT_FLOAT_EQ(c._hp_after, hp(1).get_norm_val()) << c._typed;
		EXPECT_EQ(c._nbr_notes, _obs[1]._cnt) << c._typed;
		EXPECT_STREQ(c._box_after, _sens_box[0]->get_text()) << c._typed;
	}
	// The value typed in the box also reached the knob of the same slot.
	EXPECT_DOUBLE_EQ(0.75, _knob[0][1]->get_val());
}

TEST_F(MCGroupMgrTest, HasModFollowsTheSourceSlot)
{
	EXPECT_TRUE(_grp[0].has_mod());
	_grp[0].set_index(MCGroupMgr::ParamType_SRC, -1);
	EXPECT_FALSE(_grp[0].has_mod());
	// Slot 3 is one past the last, so the index 5 is discarded and reading the slot back gives -1.
	_grp[0].set_index(MCGroupMgr::ParamType(3), 5);
	EXPECT_EQ(-1, _grp[0].get_index(MCGroupMgr::ParamType(3)));
	EXPECT_EQ(nullptr, _grp[0].use_disp_ctrl(MCGroupMgr::ParamType(-1)));
	EXPECT_EQ(_sens_box[0], _grp[0].use_disp_ctrl(MCGroupMgr::ParamType_SENS));
}

TEST_F(MCGroupMgrTest, MenuAndCommandsSelectGroups)
{
	MCSelMenuListener menu;
	menu.act();  // no group: nothing
	menu.init(_grp[1]);
	menu.act();
	EXPECT_EQ(&_grp[1], _master.use_current_mgr_ptr());

	MPCSelMode mode;
	EXPECT_EQ(1, mode.get_mode());
	ParamMidiCmdMain main_cmd;
	ParamMidiCmdMod mod_cmd;
	main_cmd.select();  // a parameter without a group
	mod_cmd.select();
	// Neither command has been given a group yet, so the menu's choice is still current.
	EXPECT_EQ(&_grp[1], _master.use_current_mgr_ptr());
	main_cmd.init(_grp[0]);
	mod_cmd.init(_grp[1], mode);

	struct Step
	{
		int _mode;
		NumParamMgrInterface2* _cmd;
		MCGroupMgr* _current_after;
	};
	// Each row starts from the group the row before left current. Group 0 is current when mode 0
	// is tried with the modulation command, so a wrong selection would show up as group 1.
	const Step steps[] = {
		{0, &main_cmd, &_grp[0]},   // main parameters select whatever the mode
		{0, &mod_cmd, &_grp[0]},    // mode 0: modulation settings select nothing
		{1, &mod_cmd, &_grp[1]},
		{1, &main_cmd, &_grp[0]},
	};
	for (auto const& s : steps)
	{
		mode.set_mode(s._mode);
		s._cmd->select();
		s._cmd->deselect();  // leaves the group shown
		EXPECT_EQ(s._current_after, _master.use_current_mgr_ptr()) << s._mode;
		EXPECT_EQ(5, _group.get_nbr_controls());
	}
}

// A modulation setting's manager carries its command: touching the setting
// shows its own group in mode 1 and leaves the shown group in mode 0.
TEST_F(MCGroupMgrTest, SettingManagerSelectsItsGroupThroughItsCommand)
{
	MPCSelMode mode;
	auto* cmd_ptr = new ParamMidiCmdMod;
	cmd_ptr->init(_grp[1], mode);
	ModParamMgr setting;
	setting.set_optional_mgr(basic::SharedPtr<NumParamMgrInterface2>(cmd_ptr));
	// Group 0 is shown first, so that staying put in mode 0 and moving to group 1 in mode 1 give
	// different results.
	_grp[0].select();
	mode.set_mode(0);
	setting.select();
	EXPECT_EQ(&_grp[0], _master.use_current_mgr_ptr());
	setting.deselect();
	mode.set_mode(1);
	setting.select();
	EXPECT_EQ(&_grp[1], _master.use_current_mgr_ptr());
	// Deselecting does not bring back the group shown earlier: group 1 stays current with its five
	// controls.
	setting.deselect();
	EXPECT_EQ(&_grp[1], _master.use_current_mgr_ptr());
	EXPECT_EQ(5, _group.get_nbr_controls());
}

}  // namespace
