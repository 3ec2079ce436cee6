/*
 * Follows one manager that serves a value parameter together with the period, amplitude and type
 * controls of its LFO. The fixture sets indices, group, boxes, controls and listeners first and
 * then calls associate_param(), after which the tests act on a knob, a box, the parameter list or
 * the manager itself. Knobs, boxes and a spy on the period knob write to one shared log, which
 * shows what was redrawn and in which order. Typed edits arrive in the host stub as writes, and
 * changes made through the parameter list come back as text in the period box.
 */
#include "mppi/editor/LfoAmpCtrlListener.h"
#include "mppi/editor/LfoAmpTbListener.h"
#include "mppi/editor/LfoPerCtrlListener.h"
#include "mppi/editor/LfoPerTbListener.h"
#include "mppi/editor/LfoTypeCtrlListener.h"
#include "mppi/editor/LfoTypeTbListener.h"
#include "mppi/editor/MasterMgr.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/editor/NumParamMgrInterface.h"
#include "mppi/editor/NumValListenerInterface.h"
#include "mppi/editor/NumValTbListener.h"
#include "mppi/params/ParamReserved.h"
#include "mppi/params/TimeUnit.h"
#include "pengui/CtrlGroupItem.h"

#include "lib/mppi/support/ModPanelRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mppi;
using plx_test::PanelLog;

namespace
{

const double num_param_lfo_table[31] = {
	1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8,
	1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128,
	192, 256};

// Plain = normalized, unit "s".
class NumParamTestParam : public ParamReserved
{
public:
	void get_unit(char* buf, long len) const override { basic::strncpy_0(buf, "s", len); }
};

class NumParamNotchKnob : public plx_test::PanelKnob
{
public:
	using PanelKnob::PanelKnob;
	// These three overrides only log, so the tests see when notches are set or taken away without
	// depending on the knob's own handling of them.
	void stop_user_action() override { _log.push_back("stop"); }
	void set_notch_list(std::vector<double>& list) override { _log.push_back("notches " + std::to_string(list.size())); }
	void remove_notch_list() override { _log.push_back("no notches"); }
};

// Counts automatic moves: a refresh of the knob from its parameter.
class NumParamMoveSpy : public pengui::DefaultEventListener
{
public:
	explicit NumParamMoveSpy(PanelLog& log) : _log(log) {}
	double change_num_val_auto(double val, int) override
	{
		_log.push_back("refresh");
		return val;
	}
	PanelLog& _log;
};

// One older manager over parameters 0 (value), 1 (period), 2 (amplitude)
// and 3 (type) of a part of NBR parameters.
class NumParamMgrTest : public ::testing::Test
{
protected:
	static constexpr int NBR = 5;

	class Part : public plx_test::DspStub
	{
	public:
		int get_nbr_param() const override { return NBR; }
		// The interface wants a mutable reference from a const method. The cast is valid because
		// _part is not a const object; index has to lie in 0..NBR-1.
		NormalizedParamInterface& get_param_ref(int index) const override { return const_cast<NumParamTestParam&>(_p[index]); }
		NumParamTestParam _p[NBR];
	};

	NumParamMgrTest()
	{
		_mcl.resize(NBR);
		_master.set_mcl_ptr(&_mcl);
		_master.set_host_gui_ptr(&_host);
		_master.set_dsp(_part);
		// The value control is bound by hand here; the three LFO controls are left to
		// associate_param() further down.
		_val_l.set_host(_host);
		_val_l.set_meta_list(_mcl);
		_val_l.associate_param(0, _part.get_param_ref(0));
		_mcl[0].connect(_val_knob, _val_l);

		_mgr.set_master_mgr_ptr(&_master);
		_mgr.set_param_ctrl_index(0);
		_mgr.set_lfo_per_ctrl_index(1);
		_mgr.set_lfo_amp_ctrl_index(2);
		_mgr.set_lfo_type_ctrl_index(3);
		_mgr.set_num_val_listener(&_val_l);
		using Setter = void (NumParamMgrInterface::*)(pengui::CtrlGroupItem*);
		// Nine setters share one signature and get the same group, so the group's count tells how
		// many of the nine pieces are on show.
		for (Setter f : {&NumParamMgrInterface::set_type_ctrl_cgi_ptr, &NumParamMgrInterface::set_amp_ctrl_cgi_ptr,
		                &NumParamMgrInterface::set_per_ctrl_cgi_ptr, &NumParamMgrInterface::set_type_tb_cgi_ptr,
		                &NumParamMgrInterface::set_amp_tb_cgi_ptr, &NumParamMgrInterface::set_per_tb_cgi_ptr,
		                &NumParamMgrInterface::set_num_val_tb_cgi_ptr, &NumParamMgrInterface::set_num_unit_tb_cgi_ptr,
		                &NumParamMgrInterface::set_num_name_tb_cgi_ptr})
		{
			(_mgr.*f)(&_group);
		}
		_mgr.set_lfo_type_tb_sptr(box("type box"));
		_mgr.set_lfo_amp_tb_sptr(box("amp box"));
		_mgr.set_lfo_per_tb_sptr(box("per box"));
		_mgr.set_num_val_tb_sptr(box("value box"));
		_mgr.set_num_unit_tb_sptr(box("unit box"));
		_mgr.set_num_name_tb_sptr(box("name box"));
		_mgr.set_lfo_type_ctrl_sptr(basic::SharedPtr<pengui::ControlInterface>(new plx_test::PanelKnob(_log, "type")));
		_mgr.set_lfo_amp_ctrl_sptr(basic::SharedPtr<pengui::PotInterface>(new plx_test::PanelKnob(_log, "amp")));
		_per_knob = new NumParamNotchKnob(_log, "per");
		_mgr.set_lfo_per_ctrl_sptr(basic::SharedPtr<pengui::PotInterface>(_per_knob));
		_mgr.set_lfo_type_ctrl_listener_sptr(basic::SharedPtr<LfoTypeCtrlListener>(new LfoTypeCtrlListener));
		_mgr.set_lfo_amp_ctrl_listener_sptr(basic::SharedPtr<LfoAmpCtrlListener>(new LfoAmpCtrlListener));
		_per_l = new LfoPerCtrlListener(num_param_lfo_table, 31);
		_mgr.set_lfo_per_ctrl_listener_sptr(basic::SharedPtr<LfoPerCtrlListener>(_per_l));
		_mgr.set_lfo_type_tb_listener_sptr(basic::SharedPtr<LfoTypeTbListener>(new LfoTypeTbListener));
		_mgr.set_lfo_per_tb_listener_sptr(basic::SharedPtr<LfoPerTbListener>(new LfoPerTbListener));
		_mgr.set_lfo_amp_tb_listener_sptr(basic::SharedPtr<LfoAmpTbListener>(new LfoAmpTbListener));
		_mgr.set_num_val_tb_listener_sptr(basic::SharedPtr<NumValTbListener>(new NumValTbListener));
		_mgr.associate_param();
		// Added after associate_param(), so the spy stands behind the period listener bound there
		// and reports only later refreshes.
		_per_knob->push_back_listener(&_spy);
	}

	basic::SharedPtr<pengui::TextBox> box(std::string const& tag)
	{
		return basic::SharedPtr<pengui::TextBox>(new plx_test::PanelBox(_log, tag));
	}

	// Declared first because knobs, boxes and the spy keep references to it, so it has to be
	// destroyed last.
	PanelLog _log;
	Part _part;
	plx_test::HostGuiStub _host;
	MetaControlList _mcl;
	MasterMgr _master;
	pengui::CtrlGroupItem _group;
	plx_test::PanelKnob _val_knob { _log, "value" };
	NumValListenerInterface _val_l;
	NumParamMgrInterface _mgr;
	NumParamNotchKnob* _per_knob = nullptr;
	LfoPerCtrlListener* _per_l = nullptr;
	NumParamMoveSpy _spy { _log };
};

TEST(LfoPerCtrlListenerTest, NotchPositions)
{
	LfoPerCtrlListener l(num_param_lfo_table, 31);
	EXPECT_DOUBLE_EQ(0.0, l.use_notch_pos().front());
	EXPECT_DOUBLE_EQ(1.0, l.use_notch_pos().back());
	// log2 of the table runs from -6 to 8, so 1 beat sits at 6 / 14 = 3/7. Values outside the
	// table are held at its ends: 1/128 gives 0 and 1024 gives 1.
	EXPECT_NEAR(3.0 / 7, l.beats_to_norm_pos(1), 1e-12);
	EXPECT_DOUBLE_EQ(0.0, l.beats_to_norm_pos(1.0 / 128));
	EXPECT_DOUBLE_EQ(1.0, l.beats_to_norm_pos(1024));
	const double one[1] = {2};
	// A single entry spans no range to divide by; its notch is expected at 1.
	LfoPerCtrlListener single(one, 1);
	ASSERT_EQ(1u, single.use_notch_pos().size());
	EXPECT_DOUBLE_EQ(1.0, single.use_notch_pos()[0]);
}

TEST_F(NumParamMgrTest, AssociateBindsTheThreeLfoControls)
{
	for (int index = 1; index <= 3; ++index)
	{
		EXPECT_TRUE(_mcl[size_t(index)].is_connected()) << index;
		EXPECT_EQ(index, _mcl[size_t(index)].use_listener()->get_param_index());
	}
	EXPECT_EQ(_per_l, _mcl[1].use_listener());
	EXPECT_EQ(1, _mgr.use_num_val_tb()->get_nbr_listeners());
	EXPECT_EQ(1, _mgr.use_lfo_per_tb()->get_nbr_listeners());
	EXPECT_FALSE(_mcl[4].is_connected());
}

TEST_F(NumParamMgrTest, SelectShowsTheNinePairsInOrderAndDeselectTakesThemOut)
{
	_part._p[0].set_norm_val(0.5f);
	_log.clear();
	_val_knob.activate();
	// The period knob stops its user action when it is shown.
	const PanelLog expected = {"show type", "show amp", "stop", "show per", "show type box", "show amp box", "show per box",
	                           "show value box", "show unit box", "show name box", "on value"};
	EXPECT_EQ(expected, _log);
	EXPECT_EQ(&_mgr, _master.use_current_mgr_ptr());
	EXPECT_STREQ("Reserved", _mgr.use_num_name_tb()->get_text());
	EXPECT_STREQ("0.5000", _mgr.use_num_val_tb()->get_text());
	EXPECT_STREQ("s", _mgr.use_num_unit_tb()->get_text());
	EXPECT_EQ(9, _group.get_nbr_controls());

	// Selecting again only renews the texts.
	_log.clear();
	_mgr.select();
	EXPECT_TRUE(_log.empty());

	// Another manager takes over: this one leaves, the value control goes off.
	NumParamMgrInterface other;
	// This manager was given no boxes or controls, so once it is selected the group must be empty
	// and not refilled.
	other.set_master_mgr_ptr(&_master);
	_log.clear();
	other.select();
	EXPECT_EQ(0, _group.get_nbr_controls());
	EXPECT_EQ("off value", _log.at(_log.size() - 2));
	EXPECT_EQ(&other, _master.use_current_mgr_ptr());
	_log.clear();
	_mgr.deselect();  // not current: nothing
	EXPECT_TRUE(_log.empty());
}

TEST_F(NumParamMgrTest, HasLfoAndHighlight)
{
	EXPECT_TRUE(_mgr.has_lfo());
	// Either of period and amplitude is enough; only with both at -1 is there no LFO.
	_mgr.set_lfo_per_ctrl_index(-1);
	EXPECT_TRUE(_mgr.has_lfo());
	_mgr.set_lfo_amp_ctrl_index(-1);
	EXPECT_FALSE(_mgr.has_lfo());

	struct Case
	{
		double _amp;
		bool _on;
	};
	// The light depends on the size of the amplitude, not its sign, and 1e-9 itself already
	// counts: -2e-9 lights it, 5e-10 does not. The amplitude index is still -1 from above, so the
	// check has to reach parameter 2 without that index.
	const Case cases[] = {{0.0, false}, {1e-9, true}, {-2e-9, true}, {5e-10, false}};
	for (auto const& c : cases)
	{
		_part._p[2].set_val(c._amp);
		_mgr.check_param_highlight();
		EXPECT_EQ(c._on, _val_knob.is_highlighted(0)) << c._amp;
	}
}

TEST_F(NumParamMgrTest, PeriodTextFollowsTheUnitFlags)
{
	struct Case
	{
		bool _space;
		bool _unit;
		char const* _txt;
	};
	const Case cases[] = {
		{true, true, "0.2500 s"}, {false, true, "0.2500s"}, {true, false, "0.2500 "}, {false, false, "0.2500"}};
	for (auto const& c : cases)
	{
		_per_l->activate_space_before_unit(c._space);
		_per_l->activate_unit_display(c._unit);
		// Moving the parameter through the list makes the text be written again, now with the
		// flags just set. With a space but no unit the space stays, as in "0.2500 ".
		_mcl.set_param(1, 0.25, 100);
		EXPECT_STREQ(c._txt, _mgr.use_lfo_per_tb()->get_text());
	}
	LfoPerCtrlListener loose(num_param_lfo_table, 31);
	EXPECT_DOUBLE_EQ(0.7, loose.change_num_val(0.7, 1));
}

TEST_F(NumParamMgrTest, TimeUnitSetsNotchesAndUnitDisplay)
{
	struct Step
	{
		TimeUnit::UnitType _unit;
		double _tempo;
		bool _beat_flag;
		PanelLog _expected;
		bool _unit_shown;
	};
	// NaN compares unequal even to itself, so each NaN tempo counts as a change and the last two
	// steps refresh the knob alike.
	const double nan = std::numeric_limits<double>::quiet_NaN();
	// Each refresh of the knob redraws it; the manager redraws it once more.
	const Step steps[] = {
		{TimeUnit::UnitType_S, 120, true, {"stop", "no notches", "refresh", "show per", "stop", "refresh", "show per", "show per"}, true},
		{TimeUnit::UnitType_BEAT, 120, false, {"stop", "notches 31", "refresh", "show per", "show per"}, false},
		{TimeUnit::UnitType_BEAT, 90, true, {"show per"}, true},   // in beats a tempo moves nothing
		{TimeUnit::UnitType_MS, 90, true, {"stop", "no notches", "refresh", "show per", "show per"}, true},
		{TimeUnit::UnitType_MS, nan, true, {"stop", "refresh", "show per", "show per"}, true},
		{TimeUnit::UnitType_MS, nan, true, {"stop", "refresh", "show per", "show per"}, true},
	};
	// The steps build on each other, as unit and tempo are remembered. Step 1 refreshes twice,
	// once for the unit and once for the tempo, while step 2 changes only the unit. Step 3 takes
	// in 90 without moving anything, so step 4, at 90 again, refreshes only for its unit.
	for (auto const& s : steps)
	{
		TimeUnit tu;
		tu.set_unit(s._unit);
		tu.set_tempo(s._tempo);
		_mgr.activate_lfo_beat_unit_display(s._beat_flag);
		_log.clear();
		_mgr.change_time_unit(tu);
		PanelLog got;
		for (auto const& line : _log)
		{
			// Box redraws are dropped here; the expected lists cover the period knob alone.
			if (line.find("box") == std::string::npos)
			{
				got.push_back(line);
			}
		}
		EXPECT_EQ(s._expected, got) << int(s._unit) << " " << s._tempo;
		// Rewrites the period text, whose last letter then shows whether the unit is displayed.
		// Only step 2, in beats with the flag off, hides it.
		_mcl.set_param(1, 0.5, 100);
		const std::string txt = _mgr.use_lfo_per_tb()->get_text();
		EXPECT_EQ(s._unit_shown, txt.back() == 's') << txt;
	}
	EXPECT_STREQ("s", _mgr.use_num_unit_tb()->get_text());
}

TEST_F(NumParamMgrTest, TypedTextInEachBoxMovesItsControl)
{
	struct Case
	{
		pengui::TextBox* _tb;
		char const* _typed;
		int _index;
	};
	const Case cases[] = {
		{_mgr.use_num_val_tb(), "0.5", 0},
		{_mgr.use_lfo_per_tb(), "0.25", 1},
		{_mgr.use_lfo_amp_tb(), "0.125", 2},
		{_mgr.use_lfo_type_tb(), "1", 3},
		{_mgr.use_lfo_type_tb(), "x", -1},
	};
	// Plain and normalized values are equal here, so typed numbers need no scaling. The host stub
	// does not move the parameters, and "x" therefore brings back 0.0000 although "1" was accepted
	// just before.
	for (auto const& c : cases)
	{
		_host._writes.clear();
		c._tb->set_text(c._typed);
		c._tb->send_custom_event(NumParamTbListener::EVENT_TEXT_FINISHED, nullptr);
		if (c._index < 0)
		{
			EXPECT_TRUE(_host._writes.empty());
			EXPECT_STREQ("0.0000", c._tb->get_text());
			continue;
		}
		ASSERT_EQ(1u, _host._writes.size()) << c._typed;
		EXPECT_EQ(c._index, _host._writes[0]._index);
		EXPECT_EQ(200, _host._writes[0]._priority);
	}
}

}  // namespace
