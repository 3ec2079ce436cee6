/*
 * Tests where a time listener places beat tables on a knob, and what it does to the knob, its
 * notches and the unit label when the unit or tempo changes. The fixture binds a listener to a
 * parameter, a knob and a manager, and lets the knob and a spy write into one shared log. A step
 * sets the time unit, passes it to the listener and compares the log with the expected calls,
 * order included. Two further tests build their own listeners, one for the table positions and one
 * with no manager attached.
 */
#include "mppi/editor/MainParamCtrlListener.h"
#include "mppi/editor/MainParamMgrBase.h"
#include "mppi/editor/MasterMgr2.h"
#include "mppi/modulation/ParamAdsrAtk.h"
#include "mppi/modulation/ParamModTimeBase.h"
#include "mppi/editor/TimeNListenerTpl.h"
#include "mppi/editor/TimeNListenerTplNaturalizerDefault.h"
#include "mppi/params/TimeUnit.h"
#include "pengui/Knob.h"
#include "pengui/TextBox.h"

#include "lib/mppi/support/HostGuiStub.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

using Log = std::vector<std::string>;

const double lfo_per_table[31] = {
	1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8,
	1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128,
	192, 256};
const double adsr_time_table[36] = {
	0, 1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
	1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3,
	3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};

using EnvTime = ParamModTimeBase<TimeUnit::BasicUnitType_BEAT>;
using LfoPerListener =
	TimeNListenerTpl<MainParamMgrBase, MainParamCtrlListener, TimeNListenerTplNaturalizerDefault>;
using EnvTimeListener = TimeNListenerTpl<MainParamMgrBase, MainParamCtrlListener, EnvTime>;

// Logs notch calls before forwarding them to the base, so the real knob still gets its notches;
// stop_user_action is only logged.
class NotchKnob : public pengui::Knob
{
public:
	explicit NotchKnob(Log& log) : _log(log) {}
	void stop_user_action() override { _log.push_back("stop"); }
	void set_notch_list(std::vector<double>& list) override
	{
		_log.push_back("notches " + std::to_string(list.size()));
		pengui::Knob::set_notch_list(list);
	}
	void remove_notch_list() override
	{
		_log.push_back("no notches");
		pengui::Knob::remove_notch_list();
	}
	Log& _log;
};

class NotchMgr : public MainParamMgrBase
{
	void do_set_master_mgr_ptr(MasterMgr2*) override {}
	void do_set_index(int) override {}
	void do_associate_param() override {}
	bool do_has_mod() const override { return false; }
	void do_change_time_unit(TimeUnit const&) override {}
	void do_activate_beat_unit_display(bool) override {}
	void do_check_param_highlight(pengui::HighlightInfo&) override {}
	void do_select_pre() override {}
	void do_select() override {}
	void do_deselect() override {}
};

// Knob moves are logged by a spy listener so refreshes can be counted.
class MoveSpy : public pengui::DefaultEventListener
{
public:
	explicit MoveSpy(Log& log) : _log(log) {}
	double change_num_val_auto(double val, int priority) override
	{
		_log.push_back("refresh " + std::to_string(priority));
		return val;
	}
	Log& _log;
};

class TimeNotchListenerTest : public ::testing::Test
{
protected:
	TimeNotchListenerTest()
	{
		_param.init(0.0, 0, "Env", _tu);
		_listener.set_host(_host);
		_listener.associate_param(0, _param);
		_knob.set_listener(&_listener);
		_knob.push_back_listener(&_spy);
		// The shared pointer takes ownership; _tb_unit stays a plain pointer to the same box, for
		// reading the label while the manager lives.
		_mgr.set_tb_unit(basic::SharedPtr<pengui::TextBox>(_tb_unit));
		_mgr.set_ctrl_listener(&_listener);
	}

	void apply(TimeUnit::UnitType unit, double tempo)
	{
		_tu.set_unit(unit);
		_tu.set_tempo(tempo);
		_listener.change_time_unit(_tu);
	}

	// Declared first, thus destroyed last: the knob and the spy hold references to it.
	Log _log;
	plx_test::HostGuiStub _host;
	TimeUnit _tu;
	ParamAdsrAtk<TimeUnit::BasicUnitType_BEAT> _param;
	EnvTimeListener _listener{adsr_time_table, 36};
	NotchKnob _knob{_log};
	MoveSpy _spy{_log};
	pengui::TextBox* _tb_unit = new pengui::TextBox;
	NotchMgr _mgr;
};

TEST(TimeNotchPositionTest, TablesMapToKnobPositions)
{
	LfoPerListener lfo(lfo_per_table, 31);
	EXPECT_DOUBLE_EQ(0.0, lfo.beats_to_norm_pos(1.0 / 64));
	EXPECT_DOUBLE_EQ(1.0, lfo.beats_to_norm_pos(256));
	// From 1/64 to 256 there are 14 doublings and 1 lies 6 above the start, so 6/14 = 3/7:
	// positions are logarithmic. Beats outside the table, as on the next lines, clamp to the ends.
	EXPECT_NEAR(3.0 / 7, lfo.beats_to_norm_pos(1), 1e-12);
	EXPECT_DOUBLE_EQ(0.0, lfo.beats_to_norm_pos(1.0 / 128));
	EXPECT_DOUBLE_EQ(1.0, lfo.beats_to_norm_pos(512));

	EnvTimeListener env(adsr_time_table, 36);
	EXPECT_DOUBLE_EQ(0.0, env.beats_to_norm_pos(0));
	EXPECT_NEAR(1.0, env.beats_to_norm_pos(256), 1e-6);
	// Entry 4 is 1/92; exact equality shows that the notch comes from the parameter's own
	// conversion, which can also place the 0 that has no logarithm.
	EXPECT_EQ(double(EnvTime::conv_d_to_n(1.0 / 92)), env.use_notch_pos()[4]);

	for (auto const* pos_arr : {&lfo.use_notch_pos(), &env.use_notch_pos()})
	{
		for (size_t i = 1; i < pos_arr->size(); ++i)
		{
			EXPECT_LT((*pos_arr)[i - 1], (*pos_arr)[i]) << i;
		}
	}
}

TEST_F(TimeNotchListenerTest, UnitAndTempoChanges)
{
	struct Step
	{
		TimeUnit::UnitType _unit;
		double _tempo;
		Log _expected;
	};
	// Run in order on one listener, so a row's result depends on the unit and tempo left by the
	// row before.
	const Step steps[] = {
		// First call: always applies, and refreshes once more for the new tempo.
		{TimeUnit::UnitType_S, 120, {"stop", "no notches", "refresh 1", "stop", "refresh 1"}},
		{TimeUnit::UnitType_S, 120, {}},
		{TimeUnit::UnitType_BEAT, 120, {"stop", "notches 36", "refresh 1"}},
		{TimeUnit::UnitType_BEAT, 90, {}},                 // in beats a tempo moves nothing
		{TimeUnit::UnitType_MS, 90, {"stop", "no notches", "refresh 1"}},
		{TimeUnit::UnitType_S, 90, {"stop", "no notches", "refresh 1"}},
		{TimeUnit::UnitType_S, 140, {"stop", "refresh 1"}},
	};
	for (auto const& s : steps)
	{
		_log.clear();
		// Overwritten so that a label left by the previous step cannot pass for a new one.
		_tb_unit->set_text("");
		apply(s._unit, s._tempo);
		EXPECT_EQ(s._expected, _log) << int(s._unit) << " " << s._tempo;
		// A unit change expects a notch call in second place, as in stop, notches 36, refresh 1; a
		// tempo change alone expects just stop, refresh 1. The size test comes first so that an
		// empty list is not indexed.
		const bool unit_changed = s._expected.size() >= 3 && s._expected[1] != "refresh 1";
		if (unit_changed)
		{
			EXPECT_STREQ(_tu.get_unit_txt_0(), _tb_unit->get_text());
		}
		else
		{
			EXPECT_STREQ("", _tb_unit->get_text());
		}
	}
}

TEST(TimeNotchUnboundTest, ListenerWithoutManagerDoesNotThrow)
{
	plx_test::HostGuiStub host;
	ParamAdsrAtk<TimeUnit::BasicUnitType_BEAT> param;
	EnvTimeListener l(adsr_time_table, 36);
	l.set_host(host);
	l.associate_param(0, param);
	pengui::Knob knob;
	knob.set_listener(&l);
	TimeUnit tu;
	// The knob is bound but no manager is, so the listener has to do without a unit label.
	EXPECT_NO_THROW(l.change_time_unit(tu));
}

}  // namespace
