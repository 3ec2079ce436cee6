/*
 * Checks what happens in the text boxes, the control group and the host when a main parameter is
 * selected, typed into, given a new time unit or highlighted. Test doubles append a line to one
 * shared log when they are drawn, stopped or selected, so call order can be compared exactly. Each
 * rig ties a knob, listener, manager and boxes to one index, and two rigs share a master manager
 * that holds the current selection. A typical test sets a parameter directly, clears the log,
 * triggers one action and compares the results.
 */
#include "mppi/editor/MainParamCtrlListener.h"
#include "mppi/editor/MainParamMgrBase.h"
#include "mppi/editor/MainParamTbListener.h"
#include "mppi/editor/MasterMgr2.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/params/TimeUnit.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Knob.h"
#include "pengui/TextBox.h"

#include "lib/mppi/support/HostGuiStub.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

using Log = std::vector<std::string>;

// Plain value = 10 x normalized, printed with two decimals.
class MainParamMgrTestParam : public NormalizedParamInterface
{
public:
	explicit MainParamMgrTestParam(std::string name) : _name(std::move(name)) {}
	void get_name(char* buf, long len) const override { std::snprintf(buf, size_t(len), "%s", _name.c_str()); }
	void get_unit(char* buf, long len) const override { std::snprintf(buf, size_t(len), "%s", _unit.c_str()); }
	double denormalize_val(float norm) const override { return double(norm) * 10; }
	float normalize_val(double val) const override { return float(val / 10); }
	void do_print_val(char* buf, long len, double val) const override { std::snprintf(buf, size_t(len), "%.2f", val); }
	double do_scan_val(const char* txt, bool& ok) const override
	{
		char* end_ptr = nullptr;
		const double v = std::strtod(txt, &end_ptr);
		// strtod leaves end_ptr at txt when it reads no number, and at the first unread character
		// otherwise. Both "" and "4x" are therefore refused, and only a text used up to its end
		// counts.
		ok = (end_ptr != txt && *end_ptr == '\0');
		return v;
	}
	std::string _name;
	std::string _unit = "Hz";
};

using MainParamMgrTestHost = plx_test::HostGuiStub;

class LoggedBox : public pengui::TextBox
{
public:
	LoggedBox(Log& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
	void refresh_display() override { _log.push_back("show " + _tag); }
	Log& _log;
	std::string _tag;
};

class LoggedKnob : public pengui::Knob
{
public:
	explicit LoggedKnob(Log& log) : _log(log) {}
	void stop_user_action() override { _log.push_back("stop"); }
	Log& _log;
	std::vector<std::pair<int, bool>> _hl;

private:
	void do_highlight(int level, bool on) override { _hl.emplace_back(level, on); }
};

class LoggedMgr : public MainParamMgrBase
{
public:
	LoggedMgr(Log& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
	// Logs before calling the base, which is why "deselect A" comes ahead of the "do_deselect A"
	// that the base call triggers.
	void deselect() override
	{
		_log.push_back("deselect " + _tag);
		MainParamMgrBase::deselect();
	}
	Log& _log;
	std::string _tag;
	pengui::HighlightInfo _want;

private:
	void do_set_master_mgr_ptr(MasterMgr2*) override {}
	void do_set_index(int) override {}
	void do_associate_param() override {}
	bool do_has_mod() const override { return false; }
	void do_change_time_unit(TimeUnit const&) override { _log.push_back("unit " + _tag); }
	void do_activate_beat_unit_display(bool) override {}
	void do_check_param_highlight(pengui::HighlightInfo& info) override { info = _want; }
	void do_select_pre() override { _log.push_back("pre " + _tag); }
	void do_select() override { _log.push_back("select " + _tag); }
	void do_deselect() override { _log.push_back("do_deselect " + _tag); }
};

// One knob with its manager, listener, value box listener and three boxes,
// bound the way the editor binds a main parameter.
struct MainParamRig
{
	// Initialisers run in declaration order, so the parameter, knob, listener and group exist
	// before the manager that is given pointers to them, and they are destroyed after it.
	MainParamRig(Log& log, std::string tag, int index, MasterMgr2& master, MainParamMgrTestHost& host,
	     MetaControlList& mcl)
	:	_param(tag), _knob(log), _mgr(log, tag)
	,	_tb_name(new LoggedBox(log, tag + " name"))
	,	_tb_val(new LoggedBox(log, tag + " value"))
	,	_tb_unit(new LoggedBox(log, tag + " unit"))
	,	_tb_listener(new MainParamTbListener)
	{
		_mgr.set_master_mgr_ptr(&master);
		_mgr.set_index(index);
		_mgr.set_tb_val_cgi_ptr(&_group);
		_mgr.set_tb_name_cgi_ptr(&_group);
		_mgr.set_tb_unit_cgi_ptr(&_group);
		_mgr.set_tb_val(basic::SharedPtr<pengui::TextBox>(_tb_val));
		_mgr.set_tb_val_listener(basic::SharedPtr<NumParamListenerBase>(_tb_listener));
		_mgr.set_tb_unit(basic::SharedPtr<pengui::TextBox>(_tb_unit));
		_mgr.set_tb_name(basic::SharedPtr<pengui::TextBox>(_tb_name));
		_listener.set_meta_list(mcl);
		_listener.set_host(host);
		_mgr.set_ctrl_listener(&_listener);
		_listener.associate_param(index, _param);
		mcl[size_t(index)].connect(_knob, _listener);
		_mgr.associate_param();
	}
	MainParamMgrTestParam _param;
	LoggedKnob _knob;
	MainParamCtrlListener _listener;
	pengui::CtrlGroupItem _group;
	LoggedMgr _mgr;
	LoggedBox* _tb_name;
	LoggedBox* _tb_val;
	LoggedBox* _tb_unit;
	MainParamTbListener* _tb_listener;
};

// Members are destroyed in reverse order: both rigs go before the master, list, host and log they
// refer to, so _log has to stay first and the rigs last.
class MainParamMgrTest : public ::testing::Test
{
protected:
	struct SizedList : MetaControlList
	{
		SizedList() { resize(4); }
	};

	// _a and _b are members, so their constructors have already run when this body starts. The
	// rigs therefore bind while _master has neither list nor host, and the pointers set here serve
	// only later calls.
	MainParamMgrTest()
	{
		_master.set_mcl_ptr(&_mcl);
		_master.set_host_gui_ptr(&_host);
	}
	Log _log;
	MainParamMgrTestHost _host;
	SizedList _mcl;
	MasterMgr2 _master;
	MainParamRig _a{_log, "A", 1, _master, _host, _mcl};
	MainParamRig _b{_log, "B", 2, _master, _host, _mcl};
};

TEST_F(MainParamMgrTest, SelectingBWhileAIsCurrent)
{
	_a._param.set_norm_val(0.25f);
	_b._param.set_norm_val(0.5f);
	_a._knob.activate();
	EXPECT_EQ(&_a._mgr, _master.use_current_mgr_ptr());
	EXPECT_EQ(3, _a._group.get_nbr_controls());
	_log.clear();

	// A has to leave the master completely before B is selected, and B's boxes are drawn last. The
	// value reads 5.00 because 0.5 x 10 = 5.
	_b._knob.activate();
	const Log expected = {"deselect A", "do_deselect A", "pre B", "select B",
	                      "show B name", "show B value", "show B unit"};
	EXPECT_EQ(expected, _log);
	EXPECT_EQ(&_b._mgr, _master.use_current_mgr_ptr());
	EXPECT_EQ(0, _a._group.get_nbr_controls());
	EXPECT_EQ(3, _b._group.get_nbr_controls());
	EXPECT_STREQ("B", _b._tb_name->get_text());
	EXPECT_STREQ("5.00", _b._tb_val->get_text());
	EXPECT_STREQ("Hz", _b._tb_unit->get_text());
	EXPECT_FALSE(_a._knob.is_activated());
}

TEST_F(MainParamMgrTest, SelectingCurrentAgainRewritesTextsOnly)
{
	_a._mgr.select();
	_a._param.set_norm_val(0.75f);
	_a._param._unit = "kHz";
	_log.clear();
	_a._mgr.select();
	// A manager that is already current runs only its pre-step: no do_select, no redraw, and the
	// three boxes are not added twice. The texts still follow the parameter, 0.75 x 10 giving
	// 7.50.
	EXPECT_EQ((Log{"pre A"}), _log);
	EXPECT_EQ(3, _a._group.get_nbr_controls());
	EXPECT_STREQ("7.50", _a._tb_val->get_text());
	EXPECT_STREQ("kHz", _a._tb_unit->get_text());
}

TEST_F(MainParamMgrTest, TypedTextTable)
{
	_a._mgr.select();
	_a._param.set_norm_val(0.25f);
	struct Case
	{
		char const* _typed;
		int _min_prio;
		size_t _nbr_sets;
		char const* _box_after;
	};
	const Case cases[] = {
		{"4", 0, 1, "4.00"},      // moves the knob as a drag: the box is rewritten
		{"4x", 0, 0, "2.50"},     // does not scan: current value restored
		{"", 0, 0, "2.50"},
		{"7", 300, 0, "7"},       // refused by the priority check: typed text stays
	};
	// The host stub records a write without moving the parameter. It stays at 0.25 throughout,
	// which is why "4x" brings back 2.50 even though "4" was accepted one round earlier.
	for (auto const& c : cases)
	{
		_host._writes.clear();
		_host._min_prio = c._min_prio;
		_log.clear();
		_a._tb_val->set_text(c._typed);
		_a._tb_val->send_custom_event(MainParamTbListener::EVENT_TEXT_FINISHED, nullptr);
		ASSERT_EQ(c._nbr_sets, _host._writes.size()) << c._typed;
		EXPECT_STREQ(c._box_after, _a._tb_val->get_text()) << c._typed;
		if (c._nbr_sets == 1)
		{
			EXPECT_EQ(1, _host._writes[0]._index);
			// 4 / 10 = 0.4 on the normalized scale. The write has priority 200, so the last case's
			// minimum of 300 turns it down.
			EXPECT_FLOAT_EQ(0.4f, _host._writes[0]._val);
			EXPECT_EQ(200, _host._writes[0]._priority);
			EXPECT_EQ("stop", _log.front());
		}
	}
}

TEST_F(MainParamMgrTest, TimeUnitRewritesUnitBoxNotValueBox)
{
	_a._tb_val->set_text("kept");
	_a._param._unit = "beats";
	TimeUnit tu;
	// "kept" would be replaced if the manager refreshed the value box as well. A is not selected
	// at this point, so the rewrite of the unit does not need a selection.
	_a._mgr.change_time_unit(tu);
	EXPECT_EQ("unit A", _log.back());
	EXPECT_STREQ("beats", _a._tb_unit->get_text());
	EXPECT_STREQ("kept", _a._tb_val->get_text());
}

TEST_F(MainParamMgrTest, HighlightTouchesOnlyChangedLayers)
{
	_a._mgr.check_param_highlight();
	EXPECT_TRUE(_a._knob._hl.empty());
	_a._mgr._want.set(2, true);
	_a._mgr.check_param_highlight();
	_a._mgr.check_param_highlight();
	_a._mgr._want.set(0, true);
	_a._mgr._want.set(2, false);
	_a._mgr.check_param_highlight();
	// The repeated check adds no entry, because layer 2 is already on. The last check changes two
	// layers at once and reports them from the lowest up: 0 on, then 2 off.
	const std::vector<std::pair<int, bool>> expected = {{2, true}, {0, true}, {2, false}};
	EXPECT_EQ(expected, _a._knob._hl);
}

// Neither listener has a manager, parameter or host here, so each call has to return without using
// them.
TEST(MainParamMgrListenerTest, UnboundListenersRefuseWithoutThrowing)
{
	MainParamCtrlListener l;
	pengui::Knob knob;
	knob.set_listener(&l);
	EXPECT_NO_THROW(l.update_text(0.5));
	EXPECT_NO_THROW(knob.activate());
	MainParamTbListener tl;
	pengui::TextBox tb;
	tb.set_listener(&tl);
	EXPECT_NO_THROW(tb.send_custom_event(MainParamTbListener::EVENT_TEXT_FINISHED, nullptr));
}

}  // namespace
