/*
 * Drives the LFO and envelope panels that belong to one knob, where each parameter type has its
 * own sub-manager, listener, control and three boxes. A panel is first filled and bound with
 * associate_param(), then selected, and the sub-manager selected last becomes the master's current
 * one. Drawing and activation go to a shared log, edits end as writes in the host stub, and
 * highlight requests end in a counting parent. Smaller tests work on bare panels, to check index
 * bounds, shared ownership, time unit routing and the panels' answer on whether there is
 * modulation.
 */
#include "mppi/editor/AdsrParamMgr.h"
#include "mppi/editor/LfoParamMgr.h"
#include "mppi/editor/ModParamCtrlListener.h"
#include "mppi/editor/ModParamMgr.h"
#include "mppi/editor/ModParamTbListener.h"
#include "mppi/editor/TimeNListenerAdsrTime.h"
#include "mppi/editor/TimeNListenerLfoPer.h"
#include "mppi/params/TimeUnit.h"
#include "mppi/params/TimeUnitUpdatableInterface.h"

#include "lib/mppi/support/ModPanelRig.h"

#include <gtest/gtest.h>

#include <set>

using namespace mppi;
using plx_test::PanelLog;

namespace
{

// Stands in for the main parameter's manager. Selection does nothing, so the count shows only how
// often a highlight check was asked for.
class ModPanelSpyParent : public MainParamMgrInterface
{
public:
	void select() override {}
	void deselect() override {}
	void check_param_highlight() override { ++_nbr_checks; }
	int _nbr_checks = 0;
};

// A time-sensitive knob listener that records which type it serves.
class ModPanelTimeSpy : public ModParamCtrlListener, public TimeUnitUpdatableInterface
{
public:
	// The hits are a set: a test learns which types were reached, not how often or in what order.
	ModPanelTimeSpy(std::set<int>& hits, int type) : _hits(hits), _type(type) {}
	std::set<int>& _hits;
	int _type;

private:
	void do_change_time_unit(TimeUnit const&) override { _hits.insert(_type); }
	pengui::TextBox* do_use_unit_text_box() override { return nullptr; }
};

class ModPanelDtorCount : public pengui::TextBox
{
public:
	explicit ModPanelDtorCount(int& cnt) : _cnt(cnt) {}
	~ModPanelDtorCount() override { ++_cnt; }
	int& _cnt;
};

// One knob's LFO panel with its six bound types, as the editor fills it.
class ModPanelMgrTest : public ::testing::Test, public plx_test::ModPanelRig
{
protected:
	ModPanelMgrTest()
	{
		_lfo_master.set_mcl_ptr(&_mcl);
		_lfo_master.set_host_gui_ptr(&_host);
		_lfo_master.set_dsp(_dsp);
		_lfo.set_parent_mgr(&_parent);
		_lfo.set_master_mgr_ptr(&_lfo_master);
		_lfo.set_main_index(BASE);
		// Type t is bound to parameter BASE + 1 + t, because BASE itself is the main parameter.
		// Types from 6 up stay empty unless a test fills them.
		for (int t = 0; t < 6; ++t)
		{
			_knob[t] = &fill_type(_lfo, t, BASE + 1 + t, "L" + std::to_string(t));
		}
	}

	// The type must have a sub-manager, since the pointer is dereferenced directly. Any word other
	// than "name" or "value" gives the unit box.
	pengui::TextBox& box(int type, char const* which)
	{
		ModParamMgr& sub = *_lfo.use_sub_mgr(type);
		std::string const w = which;
		return (w == "name") ? *sub.use_tb_name() : (w == "value") ? *sub.use_tb_val() : *sub.use_tb_unit();
	}

	ModPanelSpyParent _parent;
	MasterMgr2 _lfo_master;
	LfoParamMgr _lfo;
	plx_test::PanelKnob* _knob[6] = {};
};

TEST_F(ModPanelMgrTest, AssociateBindsEveryBoundTypeToItsParameter)
{
	// Type 7 has a listener but no index: it gets its manager, nothing else.
	auto* spare_ptr = new ModParamCtrlListener;
	_lfo.set_ctrl_listener(LfoParamMgr::ParamType_SLOT_7, basic::SharedPtr<NumParamListenerBase>(spare_ptr));
	// An index the editor does not hold is refused (logged), not bound.
	plx_test::PanelKnob& far_knob = fill_type(_lfo, LfoParamMgr::ParamType_FADE_IN, 1000, "far");
	// Fade-in was given index 1000, which is past the list, so its listener must keep -1 and its
	// knob gets no listener at all.
	_lfo.associate_param();
	EXPECT_EQ(-1, _lfo.use_ctrl_listener(LfoParamMgr::ParamType_FADE_IN)->get_param_index());
	EXPECT_EQ(0, far_knob.get_nbr_listeners());
	for (int t = 0; t < 6; ++t)
	{
		NumParamListenerBase* l = _lfo.use_ctrl_listener(t);
		EXPECT_EQ(BASE + 1 + t, l->get_param_index()) << t;
		EXPECT_EQ(_lfo.use_sub_mgr(t), l->use_mgr()) << t;
		EXPECT_EQ(&_dsp.get_param_ref(BASE + 1 + t), &l->use_param()) << t;
		EXPECT_TRUE(_mcl[size_t(BASE + 1 + t)].is_connected()) << t;
		EXPECT_EQ(1, _knob[t]->get_nbr_listeners()) << t;
		EXPECT_EQ(1, box(t, "value").get_nbr_listeners()) << t;
	}
	EXPECT_EQ(_lfo.use_sub_mgr(LfoParamMgr::ParamType_SLOT_7), spare_ptr->use_mgr());
	EXPECT_EQ(-1, spare_ptr->get_param_index());
	// The six bound types use BASE + 1 to BASE + 6, so this next slot shows that the type without
	// an index took nothing.
	EXPECT_FALSE(_mcl[size_t(BASE + 7)].is_connected());

	// Binding again adds the knob listener twice; the box listener stays single.
	_lfo.associate_param();
	EXPECT_EQ(2, _knob[0]->get_nbr_listeners());
	EXPECT_EQ(1, box(0, "value").get_nbr_listeners());
}

TEST_F(ModPanelMgrTest, SelectShowsControlsThenThePeriodsBoxes)
{
	_lfo.associate_param();
	_log.clear();
	_lfo.select();
	// All six knobs join the group before any box does, and the period is activated last. That
	// gives 6 knobs + 3 boxes = 9 controls.
	const PanelLog expected = {"show L0", "show L1", "show L2", "show L3", "show L4", "show L5",
	                           "show L0 name", "show L0 value", "show L0 unit", "on L0"};
	EXPECT_EQ(expected, _log);
	EXPECT_EQ(9, _group.get_nbr_controls());
	EXPECT_EQ(_lfo.use_sub_mgr(0), _lfo_master.use_current_mgr_ptr());
	EXPECT_STREQ("Per", box(0, "name").get_text());
	EXPECT_STREQ("0.0000", box(0, "value").get_text());

	// Touching the amount knob swaps the read-out to the amount.
	_log.clear();
	_knob[1]->activate();
	// Only the boxes change hands. The old knob goes off and is redrawn but stays in the group, so
	// the count is again 6 + 3.
	const PanelLog swapped = {"off L0", "show L0", "show L1 name", "show L1 value", "show L1 unit", "on L1"};
	EXPECT_EQ(swapped, _log);
	EXPECT_EQ(_lfo.use_sub_mgr(1), _lfo_master.use_current_mgr_ptr());
	EXPECT_STREQ("Amt", box(1, "name").get_text());
	EXPECT_EQ(9, _group.get_nbr_controls());
}

TEST_F(ModPanelMgrTest, DeselectTakesControlsOutAndBoxesUnlessAsked)
{
	_lfo.associate_param();
	for (bool show_tb : {true, false})
	{
		_lfo.show_text_boxes_on_select(show_tb);
		_lfo.select();
		_lfo.deselect();
		// With the flag on, the panel takes out knobs and boxes; with it off, the knobs leave and
		// the three boxes remain.
		EXPECT_EQ(show_tb ? 0 : 3, _group.get_nbr_controls()) << show_tb;
		EXPECT_FALSE(_knob[0]->is_activated());
		_lfo_master.set_current_mgr_ptr(nullptr);
		for (int t = 0; t < 6; ++t)
		{
			_lfo.use_sub_mgr(t)->deselect();
		}
	}
}

TEST_F(ModPanelMgrTest, SelectWithoutPeriodControlActivatesNothing)
{
	// An empty pointer removes the period's knob that the fixture installed. With nothing to
	// activate, no sub-manager becomes current and no boxes appear, leaving the other five knobs.
	_lfo.set_ctrl(LfoParamMgr::ParamType_PER, basic::SharedPtr<pengui::ControlInterface>());
	_lfo.associate_param();
	_log.clear();
	_lfo.select();
	EXPECT_EQ(5, _group.get_nbr_controls());
	EXPECT_EQ(nullptr, _lfo_master.use_current_mgr_ptr());
	for (auto const& line : _log)
	{
		EXPECT_NE("on", line.substr(0, 2));
	}
}

TEST(ModPanelHasModTest, FollowsPeriodAndAmountOrEnvelopeAmount)
{
	struct Case
	{
		int _first;
		int _second;
		int _others;
		bool _lfo;
		bool _adsr;
	};
	// LFO: period, amount; envelope: amount, attack.
	const Case cases[] = {
		{-1, -1, 5, false, false},
		{3, -1, -1, true, true},
		{-1, 4, -1, true, false},
		{0, 0, 0, true, true},
	};
	// The first row binds only types that do not count, so both panels must say no. In the third,
	// index 4 goes to the LFO's amount and to the envelope's attack, and only the amount counts.
	// The last row shows that index 0 is a bound parameter, while -1 marks none.
	for (auto const& c : cases)
	{
		LfoParamMgr lfo;
		AdsrParamMgr adsr;
		lfo.set_index(0, c._first);
		lfo.set_index(1, c._second);
		adsr.set_index(0, c._first);
		adsr.set_index(2, c._second);
		for (int t = 2; t < LfoParamMgr::ParamType_NBR_ELT; ++t)
		{
			lfo.set_index(t, c._others);
		}
		for (int t = 3; t < AdsrParamMgr::ParamType_NBR_ELT; ++t)
		{
			adsr.set_index(t, c._others);
		}
		EXPECT_EQ(c._lfo, lfo.has_mod()) << c._first << " " << c._second;
		EXPECT_EQ(c._adsr, adsr.has_mod()) << c._first << " " << c._second;
	}
}

TEST(ModPanelTimeUnitTest, ReachesOnlyTheTimeTypes)
{
	std::set<int> lfo_hits;
	std::set<int> adsr_hits;
	LfoParamMgr lfo;
	AdsrParamMgr adsr;
	for (int t = 0; t < LfoParamMgr::ParamType_NBR_ELT; ++t)
	{
		lfo.set_ctrl_listener(t, basic::SharedPtr<NumParamListenerBase>(new ModPanelTimeSpy(lfo_hits, t)));
	}
	for (int t = 0; t < AdsrParamMgr::ParamType_NBR_ELT; ++t)
	{
		adsr.set_ctrl_listener(t, basic::SharedPtr<NumParamListenerBase>(new ModPanelTimeSpy(adsr_hits, t)));
	}
	TimeUnit tu;
	lfo.change_time_unit(tu);
	adsr.change_time_unit(tu);
	// The whole-panel call picks its types: 0 and 6 for the LFO, 2, 3, 4 and 6 for the envelope,
	// although every type has a listener that would answer.
	EXPECT_EQ((std::set<int>{0, 6}), lfo_hits);
	EXPECT_EQ((std::set<int>{2, 3, 4, 6}), adsr_hits);

	lfo_hits.clear();
	adsr_hits.clear();
	// A call that names its type skips that choice, so the depth and velocity listeners are
	// reached too, and no other.
	lfo.change_time_unit_sub_param(tu, LfoParamMgr::ParamType_DEPTH);
	adsr.change_time_unit_for_param(AdsrParamMgr::ParamType_VELO, tu);
	EXPECT_EQ((std::set<int>{1}), lfo_hits);
	EXPECT_EQ((std::set<int>{7}), adsr_hits);
}

TEST(ModPanelTypeTest, TypesOutsideTheEnumerationAreRefused)
{
	LfoParamMgr lfo;
	AdsrParamMgr adsr;
	int dtor_cnt = 0;
	basic::SharedPtr<pengui::TextBox> tb(new ModPanelDtorCount(dtor_cnt));
	for (int bad : {-1, 9, 1000})
	{
		lfo.set_index(bad, 7);
		EXPECT_EQ(-1, lfo.get_index(bad));
		lfo.set_tb_name(bad, tb);
		EXPECT_EQ(nullptr, lfo.use_sub_mgr(bad));
		EXPECT_EQ(nullptr, lfo.use_ctrl_listener(bad));
	}
	adsr.set_index(AdsrParamMgr::ParamType_NBR_ELT, 7);
	EXPECT_EQ(-1, adsr.get_index(AdsrParamMgr::ParamType_NBR_ELT));
	lfo.change_time_unit_sub_param(TimeUnit(), LfoParamMgr::ParamType(12));
	// Only the local pointer still holds the box, so the refused calls kept no reference to it.
	EXPECT_EQ(1, tb.get_count());
	for (int t = 0; t < LfoParamMgr::ParamType_NBR_ELT; ++t)
	{
		EXPECT_EQ(-1, lfo.get_index(t));
	}
}

TEST(ModPanelTypeTest, SharedObjectsGivenTwiceAreReleasedOnce)
{
	int first_cnt = 0;
	int second_cnt = 0;
	{
		LfoParamMgr lfo;
		basic::SharedPtr<pengui::TextBox> first(new ModPanelDtorCount(first_cnt));
		lfo.set_tb_val(LfoParamMgr::ParamType_WF, first);
		lfo.set_tb_val(LfoParamMgr::ParamType_WF, first);
		// One reference is the local pointer and one the manager's; giving the same box twice must
		// not count twice.
		EXPECT_EQ(2, first.get_count());
		// The manager's reference alone now keeps the box alive, until the next set_tb_val()
		// replaces it and so destroys it.
		first = basic::SharedPtr<pengui::TextBox>();
		EXPECT_EQ(0, first_cnt);
		lfo.set_tb_val(LfoParamMgr::ParamType_WF,
		               basic::SharedPtr<pengui::TextBox>(new ModPanelDtorCount(second_cnt)));
		EXPECT_EQ(1, first_cnt);
		EXPECT_EQ(0, second_cnt);
	}
	EXPECT_EQ(1, first_cnt);
	EXPECT_EQ(1, second_cnt);
}

// Edits of a sub-parameter through its box and its knob.
TEST_F(ModPanelMgrTest, TypedTextMovesTheKnobAsAUserChange)
{
	_lfo.associate_param();
	_lfo.select();
	// Parameter BASE + 2 belongs to type 1, whose box is edited below. Recorded writes do not move
	// it, so entries that do not scan go back to 0.2500 even after 0.5 was accepted.
	param(BASE + 2).set_norm_val(0.25f);
	struct Case
	{
		char const* _typed;
		int _min_prio;
		size_t _nbr_writes;
		char const* _box_after;
	};
	const Case cases[] = {
		{"0.5", 0, 1, "0.5000"},     // the parameter's own printing replaces the typed text
		{"half", 0, 0, "0.2500"},   // does not scan: the box shows the value again
		{"nan", 0, 0, "0.2500"},
		{"0.75", 300, 0, "0.75"}, // refused by the priority check
	};
	for (auto const& c : cases)
	{
		_host._writes.clear();
		_host._min_prio = c._min_prio;
		_parent._nbr_checks = 0;
		box(1, "value").set_text(c._typed);
		box(1, "value").send_custom_event(ModParamTbListener::EVENT_TEXT_FINISHED, nullptr);
		ASSERT_EQ(c._nbr_writes, _host._writes.size()) << c._typed;
		EXPECT_STREQ(c._box_after, box(1, "value").get_text()) << c._typed;
		if (c._nbr_writes == 1)
		{
			EXPECT_EQ(BASE + 2, _host._writes[0]._index);
			EXPECT_FLOAT_EQ(0.5f, _host._writes[0]._val);
			EXPECT_EQ(200, _host._writes[0]._priority);
			EXPECT_EQ(1, _parent._nbr_checks);
		}
	}
	// Other events are not entries.
	box(1, "value").set_text("0.9");
	box(1, "value").send_custom_event(0, nullptr);
	EXPECT_EQ(0u, _host._writes.size());
}

TEST_F(ModPanelMgrTest, HostChangesRewriteTheValueBoxAndAskForHighlight)
{
	_lfo.associate_param();
	// BASE + 3 is type 2. The change comes from the host side, so the box and the highlight
	// follow, but nothing may be written back to the host.
	_mcl.set_param(BASE + 3, 0.5, 100);
	EXPECT_STREQ("0.5000", box(2, "value").get_text());
	EXPECT_EQ(1, _parent._nbr_checks);
	EXPECT_TRUE(_host._writes.empty());
}

TEST(ModParamMgrNameTest, BoxShowsTheShortName)
{
	struct Case
	{
		char const* _main;
		char const* _sub;
		char const* _shown;
	};
	const Case cases[] = {
		{"Cutoff", "Cutoff LFO Per", "Per"},
		{"Cutoff", "Cutoff ADSR Atk-T", "Atk-T"},
		{"Cutoff", "Cutoff Other", " Other"},
		{"Cutoff", "Cutoff adsr lfo x", "x"},    // LFO wins, case ignored
		{"Cutoff", "Cutoff LFO", ""},
		{"A much longer main name", "Short", ""},
	};
	// Names are cut behind a marker when there is one: "Cutoff LFO Per" gives "Per", and a marker
	// with nothing after it gives an empty text. Without a marker the length of the main name is
	// cut off, so "Cutoff Other" loses 6 characters and keeps its space. A main name longer than
	// the whole sub name leaves nothing.
	for (auto const& c : cases)
	{
		// Each case gets a fresh rig, because the names are written straight into its parameter
		// list. It is declared before the manager and so outlives it.
		plx_test::ModPanelRig rig;
		rig._dsp._param_list[plx_test::ModPanelRig::BASE]->_name = c._main;
		rig._dsp._param_list[plx_test::ModPanelRig::BASE + 1]->_name = c._sub;
		ModParamMgr mgr;
		auto* listener_ptr = new ModParamCtrlListener;
		listener_ptr->associate_param(plx_test::ModPanelRig::BASE + 1, rig.param(plx_test::ModPanelRig::BASE + 1));
		mgr.set_master_mgr_ptr(&rig._master);
		mgr.set_main_index(plx_test::ModPanelRig::BASE);
		mgr.set_ctrl_listener(basic::SharedPtr<NumParamListenerBase>(listener_ptr));
		auto* tb_ptr = new pengui::TextBox;
		mgr.set_tb_name(basic::SharedPtr<pengui::TextBox>(tb_ptr));
		mgr.select();
		EXPECT_STREQ(c._shown, tb_ptr->get_text()) << c._sub;
	}
}

class ModParamOptionalSpy : public NumParamMgrInterface2
{
public:
	explicit ModParamOptionalSpy(PanelLog& log) : _log(log) {}
	void select() override { _log.push_back("optional select"); }
	void deselect() override { _log.push_back("optional deselect"); }
	PanelLog& _log;
};

TEST_F(ModPanelMgrTest, SelectingTheCurrentSubManagerAgainRenewsTextsOnly)
{
	_lfo.associate_param();
	ModParamMgr& sub = *_lfo.use_sub_mgr(3);
	sub.set_optional_mgr(basic::SharedPtr<NumParamMgrInterface2>(new ModParamOptionalSpy(_log)));
	sub.select();
	param(BASE + 4).set_norm_val(0.5f);
	_log.clear();
	sub.select();
	// The sub-manager is already current, so no knob or box is drawn again, yet the text follows
	// the parameter and the optional manager is selected anew. Only this sub-manager's three boxes
	// are in the group, since the panel itself was not selected.
	EXPECT_EQ((PanelLog{"optional select"}), _log);
	EXPECT_STREQ("0.5000", box(3, "value").get_text());
	EXPECT_EQ(3, _group.get_nbr_controls());

	_log.clear();
	_lfo.use_sub_mgr(4)->select();
	EXPECT_EQ("optional deselect", _log[2]);
}

TEST(ModParamListenerTest, ManagerOfAnotherClassIsRefusedAtBinding)
{
	ModPanelSpyParent wrong;
	ModParamMgr right;
	ModParamCtrlListener ctrl_l;
	ModParamTbListener tb_l;
	// The setter takes this manager, but the listeners keep only one of the class they work with.
	// A refused one leaves the pointer null, and a value then passes through unchanged: 0.3 stays
	// 0.3.
	ctrl_l.set_mgr(wrong);
	tb_l.set_mgr(wrong);
	EXPECT_EQ(nullptr, ctrl_l.use_mgr());
	EXPECT_EQ(nullptr, tb_l.use_mgr());
	pengui::Knob knob;
	knob.set_listener(&ctrl_l);
	pengui::TextBox tb;
	tb.set_listener(&tb_l);
	EXPECT_NO_THROW(knob.activate());
	EXPECT_DOUBLE_EQ(0.3, ctrl_l.change_num_val(0.3, 1));
	EXPECT_NO_THROW(tb.send_custom_event(ModParamTbListener::EVENT_TEXT_FINISHED, nullptr));
	ctrl_l.set_mgr(right);
	EXPECT_EQ(&right, ctrl_l.use_mgr());
}

// The envelope panel: amount, then the attack .. velocity settings.
class AdsrPanelMgrTest : public ::testing::Test, public plx_test::ModPanelRig
{
protected:
	AdsrPanelMgrTest()
	{
		_adsr_master.set_mcl_ptr(&_mcl);
		_adsr_master.set_host_gui_ptr(&_host);
		_adsr_master.set_dsp(_dsp);
		_adsr.set_master_mgr_ptr(&_adsr_master);
		_adsr.set_main_index(BASE);
		fill_type(_adsr, AdsrParamMgr::ParamType_AMT, BASE + 7, "A0");
		// Type 1 is left out. The amount takes BASE + 7 and type t takes BASE + 6 + t, so type 2
		// follows at BASE + 8 with no gap or overlap.
		for (int t = 2; t < AdsrParamMgr::ParamType_NBR_ELT; ++t)
		{
			fill_type(_adsr, t, BASE + 6 + t, "A" + std::to_string(t));
		}
		_adsr.associate_param();
	}
	MasterMgr2 _adsr_master;
	AdsrParamMgr _adsr;
};

TEST_F(AdsrPanelMgrTest, SelectActivatesTheAmountAndDeselectGoesTypeByType)
{
	_adsr.select();
	EXPECT_EQ(_adsr.use_sub_mgr(AdsrParamMgr::ParamType_AMT), _adsr_master.use_current_mgr_ptr());
	EXPECT_STREQ("Amt", _adsr.use_sub_mgr(0)->use_tb_name()->get_text());
	EXPECT_EQ(7 + 3, _group.get_nbr_controls());
	_log.clear();
	_adsr.deselect();
	EXPECT_EQ(0, _group.get_nbr_controls());
	// The amount's control is deactivated, then its boxes leave, before type 2.
	ASSERT_GE(_log.size(), 3u);
	EXPECT_EQ("off A0", _log[0]);
	EXPECT_EQ("off A2", _log[1]);
	EXPECT_EQ(_adsr.use_sub_mgr(2)->get_index(), BASE + 8);
}

}  // namespace

namespace
{

const double mod_panel_lfo_table[31] = {
	1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8,
	1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128,
	192, 256};
// Unlike the LFO table this one starts at 0, and the test below expects that entry at position 0
// and the last, 256, at position 1. The entry count is passed on separately and has to match the
// array.
const double mod_panel_adsr_table[36] = {
	0, 1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
	1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3,
	3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};

// The time knobs of both panels, bound with the editor's time-notch
// listeners, follow a unit change of the panels and rewrite their own
// sub-parameter's unit box.
TEST(ModPanelTimeNotchTest, TimeKnobsGetNotchesThroughThePanels)
{
	plx_test::ModPanelRig rig;
	LfoParamMgr lfo;
	AdsrParamMgr adsr;
	lfo.set_master_mgr_ptr(&rig._master);
	adsr.set_master_mgr_ptr(&rig._master);
	const int base = plx_test::ModPanelRig::BASE;
	rig.fill_type(lfo, LfoParamMgr::ParamType_PER, base + 1, "per",
	              basic::SharedPtr<NumParamListenerBase>(new TimeNListenerLfoPer(mod_panel_lfo_table, 31)));
	rig.fill_type(adsr, AdsrParamMgr::ParamType_ATK, base + 8, "atk",
	              basic::SharedPtr<NumParamListenerBase>(new TimeNListenerAdsrTime(mod_panel_adsr_table, 36)));
	rig.fill_type(adsr, AdsrParamMgr::ParamType_AMT, base + 7, "amt");
	lfo.associate_param();
	adsr.associate_param();
	// "old" marks the boxes, so an empty text afterwards proves a rewrite. The amount is not a
	// time, and its box has to keep the mark.
	for (auto* sub : {lfo.use_sub_mgr(0), adsr.use_sub_mgr(2), adsr.use_sub_mgr(0)})
	{
		sub->use_tb_unit()->set_text("old");
	}
	TimeUnit tu;
	tu.set_unit(TimeUnit::UnitType_BEAT);
	lfo.change_time_unit(tu);
	adsr.change_time_unit(tu);
	EXPECT_STREQ("", lfo.use_sub_mgr(0)->use_tb_unit()->get_text());
	EXPECT_STREQ("", adsr.use_sub_mgr(2)->use_tb_unit()->get_text());
	EXPECT_STREQ("old", adsr.use_sub_mgr(0)->use_tb_unit()->get_text());
	auto* per_l = dynamic_cast<TimeNListenerLfoPer*>(lfo.use_ctrl_listener(0));
	auto* atk_l = dynamic_cast<TimeNListenerAdsrTime*>(adsr.use_ctrl_listener(2));
	ASSERT_NE(nullptr, per_l);
	ASSERT_NE(nullptr, atk_l);
	// Entry 13 is 1 beat. On a log2 scale from 1/64 (-6) to 256 (8), 1 lies 6 of 14 steps up,
	// which is 3/7.
	EXPECT_NEAR(3.0 / 7, per_l->use_notch_pos()[13], 1e-12);
	EXPECT_DOUBLE_EQ(0.0, atk_l->use_notch_pos()[0]);
	EXPECT_NEAR(1.0, atk_l->use_notch_pos()[35], 1e-6);
}

}  // namespace
