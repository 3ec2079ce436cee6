/*
 * Exercises the path by which a knob's change reaches a parameter and comes back. The fixture
 * joins a knob, its binding listener, a meta control list and a fake host: the listener asks the
 * host for permission and writes, and a granted write is echoed through the meta control to the
 * knob. The fake logs its arbitration calls and a spy logs what passes the binding listener, so
 * tests can compare whole sequences. The remaining tests cover listener replacement, unbound
 * defaults, the master manager's pointers and the clip LED.
 */
#include "dsp/ClipDetector.h"
#include "mppi/editor/CtrlBundle.hpp"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/editor/ListenerBase.h"
#include "mppi/editor/ListenerClipLed.h"
#include "mppi/editor/MasterMgr2.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/editor/NumParamListenerBase.h"
#include "mppi/params/ParamReserved.h"
#include "pengui/Diode.h"
#include "pengui/Knob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

// Stands for the adapter and the editor root: arbitrates by owner priority
// and, when a write is granted, stores it and echoes it to the meta control.
class FakeHostGui : public HostGuiInterface
{
public:
	int init() override { return 0; }
	double get_property(const char*) const override { return 0.0; }
	std::string get_string_property(const char*) const override { return {}; }
	bool is_param_free(int index, int priority) override
	{
		_log.push_back("free " + std::to_string(index) + " " + std::to_string(priority));
		auto it = _owner.find(index);
		// With owner 200, a caller at 200 or 300 is let through and one at 100 is not; an unowned
		// parameter is free to all.
		return it == _owner.end() || it->second <= priority;
	}
	bool reserve_param(int index, int priority) override
	{
		_log.push_back("reserve " + std::to_string(index) + " " + std::to_string(priority));
		// This call logs a line of its own, so a reservation shows up as "reserve" followed by
		// "free".
		if (!is_param_free(index, priority))
		{
			return false;
		}
		_owner[index] = priority;
		return true;
	}
	bool release_param(int index, int priority) override
	{
		_log.push_back("release " + std::to_string(index) + " " + std::to_string(priority));
		auto it = _owner.find(index);
		// Only the priority that holds the parameter clears it; a release at another one leaves
		// the owner in place and still returns true.
		if (it != _owner.end() && it->second == priority)
		{
			_owner.erase(it);
		}
		return true;
	}
	bool set_param(int index, float val, int priority) override
	{
		_log.push_back("set " + std::to_string(index) + " " + std::to_string(priority));
		// Recorded ahead of the ownership check, so _vals also holds the values of refused writes.
		_vals.push_back(val);
		auto it = _owner.find(index);
		// A write needs no reservation, only the absence of a higher owner. With owner 250 a write
		// at 200 stops here, before the parameter or the meta control changes.
		if (it != _owner.end() && it->second > priority)
		{
			return false;
		}
		_param_ptr->set_norm_val(val);
		(*_mcl_ptr)[size_t(index)].set_param(val, priority);
		return true;
	}
	void set_program(ProgramSlot const&, int) override {}
	void take_program(int) override {}
	void update_dsp_bank(BankManager const&) override {}
	int resize_window(int, int) override { return 0; }
	std::string get_plugin_dir() override { return {}; }
	MidiMgr* use_midi_interface() override { return nullptr; }

	std::vector<std::string> _log;
	std::vector<float> _vals;
	std::map<int, int> _owner;
	MetaControlList* _mcl_ptr = nullptr;
	NormalizedParamInterface* _param_ptr = nullptr;
};

// Records what reaches the listener list after the binding listener.
class Spy : public pengui::DefaultEventListener
{
public:
	// Both overrides hand the value back untouched, so the spy does not alter what it observes.
	double change_num_val_auto(double val, int priority) override
	{
		_log.push_back("auto " + std::to_string(priority));
		return val;
	}
	double change_num_val(double val, int priority) override
	{
		_log.push_back("final " + std::to_string(priority));
		return val;
	}
	std::vector<std::string> _log;
};

class EditorBindingTest : public ::testing::Test
{
protected:
	static constexpr int IDX = 3;

	void SetUp() override
	{
		_mcl.resize(5);
		_host._mcl_ptr = &_mcl;
		_host._param_ptr = &_param;
		_listener.set_host(_host);
		_listener.set_meta_list(_mcl);
		_listener.associate_param(IDX, _param);
		_mcl[IDX].connect(_knob, _listener);
		// Appended after connect(), which drops the existing listeners of a control that does not
		// yet carry the given one; added earlier, the spy would be lost.
		_knob.push_back_listener(&_spy);
	}

	MetaControlList _mcl;
	FakeHostGui _host;
	ParamReserved _param;
	ListenerBase _listener;
	Spy _spy;
	// Declared last and so destroyed first, while the listener and the spy attached to it still
	// exist.
	pengui::Knob _knob;
};

TEST_F(EditorBindingTest, UserChangeTakesTheRoadThroughTheHostAndBack)
{
	ASSERT_TRUE(_knob.reserve_val(200));
	ASSERT_TRUE(_knob.set_val_user(0.3, 200));
	_knob.release_val(200);

	const std::vector<std::string> expected = {
		"free 3 200", "reserve 3 200", "free 3 200",  // drag start
		"free 3 200", "set 3 200",                     // the user's value
		"free 3 200",                                  // the echo through set_val_auto
		"release 3 200",
	};
	EXPECT_EQ(expected, _host._log);
	ASSERT_EQ(1u, _host._vals.size());
	EXPECT_EQ(0.3f, _host._vals[0]);
	EXPECT_FLOAT_EQ(0.3f, _param.get_norm_val());
	// The echo arrives inside the user's change, then the user's own final pass.
	EXPECT_EQ((std::vector<std::string>{"auto 200", "final 200", "final 200"}), _spy._log);
	// The echo carried 0.3f, about 1.2e-8 away from 0.3. The knob ends on the user's own double
	// because the final pass comes after the echo.
	EXPECT_DOUBLE_EQ(0.3, _knob.get_val());
	EXPECT_TRUE(_host._owner.empty());
}

TEST_F(EditorBindingTest, RefusedUserChangeLeavesEverythingUnchanged)
{
	_host._owner[IDX] = 300;
	// Priority 300 equals the owner's, so this goes through and gives the knob a value that the
	// refused changes must preserve.
	_knob.set_val_auto(0.5, 300);
	_host._log.clear();
	_spy._log.clear();
	const float before = _param.get_norm_val();

	EXPECT_FALSE(_knob.reserve_val(200));
	EXPECT_FALSE(_knob.set_val_user(0.9, 200));

	// Each attempt stops at its first question: no "reserve" or "set" line follows.
	EXPECT_EQ((std::vector<std::string>{"free 3 200", "free 3 200"}), _host._log);
	EXPECT_TRUE(_spy._log.empty());
	EXPECT_EQ(before, _param.get_norm_val());
	EXPECT_DOUBLE_EQ(0.5, _knob.get_val());
}

TEST_F(EditorBindingTest, RoadBackRefusedForParameterHeldAtOtherPriority)
{
	// Owner 200 blocks the update at 100 and admits the one at 200, so the knob moves only on the
	// second call.
	_host._owner[IDX] = 200;
	_mcl[IDX].set_param(0.7, 100);
	EXPECT_DOUBLE_EQ(0.0, _knob.get_val());
	_mcl[IDX].set_param(0.7, 200);
	EXPECT_DOUBLE_EQ(0.7, _knob.get_val());
}

TEST_F(EditorBindingTest, ChangeUserReturnsInputEvenWhenRefusedAndDropsNan)
{
	_host._owner[IDX] = 250;
	// Called directly on the listener, so no "free" query comes first. The host refuses the write
	// since 250 is above 200, yet the input is returned.
	EXPECT_DOUBLE_EQ(0.25, _listener.change_num_val_user(0.25, 200));
	EXPECT_EQ((std::vector<std::string>{"set 3 200"}), _host._log);
	_host._log.clear();
	const double nan = std::numeric_limits<double>::quiet_NaN();
	// NaN is returned as it came, and the empty log shows that the host was not even asked.
	EXPECT_TRUE(std::isnan(_listener.change_num_val_user(nan, 200)));
	EXPECT_TRUE(_host._log.empty());
}

TEST_F(EditorBindingTest, RefreshesUsePriorityOne)
{
	_param.set_norm_val(0.625f);
	// Refreshing through the meta control and through the listener both ask at priority 1, so
	// either gives way to a parameter held higher, such as by a drag at 200.
	_mcl[IDX].update_param();
	EXPECT_EQ("free 3 1", _host._log.back());
	EXPECT_DOUBLE_EQ(0.625, _knob.get_val());
	_param.set_norm_val(0.125f);
	_listener.update_display();
	EXPECT_EQ("free 3 1", _host._log.back());
	EXPECT_DOUBLE_EQ(0.125, _knob.get_val());
	EXPECT_EQ(&_param, &_mcl[IDX].use_param());
}

TEST(EditorBindingMetaControlTest, ConnectKeepsOrReplacesListeners)
{
	ListenerBase first;
	ListenerBase other;
	Spy spy;
	pengui::Knob knob;
	knob.set_listener(&first);
	knob.push_back_listener(&spy);

	MetaControl mc;
	EXPECT_FALSE(mc.is_connected());
	// The knob already carries this listener, so its list is left alone and the spy stays: two
	// listeners.
	mc.connect(knob, first);
	EXPECT_TRUE(mc.is_connected());
	EXPECT_EQ(2, knob.get_nbr_listeners());

	// This listener is new to the knob, so the whole list is replaced, spy included, and only the
	// new one remains.
	mc.connect(knob, other);
	EXPECT_EQ(1, knob.get_nbr_listeners());
	EXPECT_EQ(&other, knob.get_listener());
	EXPECT_EQ(&knob, other.use_ci());
}

TEST_F(EditorBindingTest, ListIgnoresIndicesItDoesNotHold)
{
	// The list holds entries 0 to 4, so 5 is the first index past its end.
	for (int index : {-1, 5, 1000})
	{
		_mcl.set_param(index, 0.5, 100);
	}
	// The index is valid here; it is the NaN that keeps the call from reaching the knob.
	_mcl.set_param(IDX, std::numeric_limits<double>::quiet_NaN(), 100);
	EXPECT_TRUE(_spy._log.empty());
	// An ordinary value still gets through, so the silence above was due to the inputs and not to
	// a broken connection.
	_mcl.set_param(IDX, 0.5, 100);
	EXPECT_DOUBLE_EQ(0.5, _knob.get_val());
}

TEST(EditorBindingMetaControlTest, UnconnectedMetaControlDoesNothing)
{
	MetaControl mc;
	mc.set_param(0.5, 200);
	mc.update_param();
	EXPECT_EQ(nullptr, mc.use_control());
	EXPECT_EQ(nullptr, mc.use_listener());
}

TEST(EditorBindingListenerTest, BindingAndRebinding)
{
	ListenerBase l;
	NumParamListenerBase nl;
	ParamReserved a;
	ParamReserved b;
	EXPECT_EQ(-1, l.get_param_index());
	EXPECT_EQ(-1, nl.get_param_index());
	EXPECT_EQ(nullptr, nl.use_mgr());
	pengui::Knob knob;
	knob.set_listener(&l);
	EXPECT_FALSE(knob.set_val_user(0.5, 200));  // no host, no index: refused
	l.associate_param(4, a);
	// The later association replaces both the index and the parameter of the earlier one.
	l.associate_param(7, b);
	EXPECT_EQ(7, l.get_param_index());
	EXPECT_EQ(&b, &l.use_param());
}

TEST(EditorBindingMasterMgrTest, ConstructionSetsThreeAndLeavesCurrentEmpty)
{
	MasterMgr2 empty;
	EXPECT_EQ(nullptr, empty.use_mcl_ptr());
	EXPECT_EQ(nullptr, empty.use_host_gui_ptr());
	EXPECT_EQ(nullptr, empty.use_dsp());
	MetaControlList mcl;
	FakeHostGui host;
	// The cast merely supplies a non-null address to compare; calling through it would be
	// undefined behaviour.
	DspInterface* dsp_ptr = reinterpret_cast<DspInterface*>(&host);  // stored, never used
	MasterMgr2 mm(&mcl, &host, *dsp_ptr);
	EXPECT_EQ(&mcl, mm.use_mcl_ptr());
	EXPECT_EQ(&host, mm.use_host_gui_ptr());
	EXPECT_EQ(dsp_ptr, mm.use_dsp());
	EXPECT_EQ(nullptr, mm.use_current_mgr_ptr());
}

TEST(EditorBindingClipLedTest, LedFollowsDetectorTicks)
{
	dsp::ClipDetector det;
	det.activate_detection(true);
	pengui::Diode diode;
	ListenerClipLed led;
	led.set_clip_detector(det);
	diode.set_listener(&led);

	const float loud[4] = {2.f, -2.f, 2.f, -2.f};
	const float quiet[4] = {};
	struct Tick
	{
		float const* _buf;
		double _expected;
	};
	// The LED stays lit for as long as blocks clip and goes out at the first quiet one, with no
	// hold time.
	const Tick ticks[] = {{quiet, 0.0}, {loud, 1.0}, {loud, 1.0}, {quiet, 0.0}, {quiet, 0.0}};
	for (auto const& t : ticks)
	{
		// The block has to be processed before the refresh event, since the LED picks up the
		// detector's state only on that event.
		det.process_block(t._buf, 4);
		diode.send_custom_event(ListenerClipLed::EVENT_REFRESH, nullptr);
		EXPECT_DOUBLE_EQ(t._expected, diode.get_val());
	}
	// Other events are ignored.
	det.process_block(loud, 4);
	// The detector has just seen a clipping block, but this event is not the refresh, so the LED
	// keeps its previous 0.
	diode.send_custom_event(1, nullptr);
	EXPECT_DOUBLE_EQ(0.0, diode.get_val());
}

TEST(EditorBindingCtrlBundleTest, IndexStartsUnbound)
{
	CtrlBundle<pengui::Knob, MasterMgr2, ListenerBase> bundle;
	EXPECT_EQ(-1, bundle._index);
	// Holding a control and a listener together does not attach them; the control starts with no
	// listener.
	EXPECT_EQ(0, bundle._ctrl.get_nbr_listeners());
}

}  // namespace
