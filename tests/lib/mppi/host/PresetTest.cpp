/*
 * Tests how presets are stored, renamed and loaded in a bank, and how a timed transition glides
 * the parameters from the current sound to a target program. The fixture connects the manager and
 * the interpolator to a host stub that passes programs on to a test DSP with four parameters. No
 * real timer runs: a handler records the timer requests and the tests send the ticks themselves
 * with chosen times. Results are read from the DSP values, the bank and the recorded host calls.
 */
#include "mppi/host/BankManager.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/editor/PresetGuiInterpolator.h"
#include "mppi/editor/PresetListenerBase.h"
#include "mppi/editor/PresetListenerToolkitBase.h"
#include "mppi/host/PresetStLdData.h"
#include "mppi/host/PresetStLdMgr.h"
#include "pengui/ClearTimer.h"
#include "pengui/Notify.h"
#include "pengui/SetTimer.h"
#include "sys/fnc.h"

#include "lib/mppi/vst2linux/Vst2TestPlugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using plx_test::PartCount;
using plx_test::TestDsp;

// Hands programs straight to the DSP part, as the adapter does when nothing
// else holds the parameters.
class GuiHostStub : public mppi::HostGuiInterface
{
public:
	explicit GuiHostStub(TestDsp& dsp) : _dsp(dsp) {}
	int init() override { return 0; }
	double get_property(const char*) const override { return 0; }
	std::string get_string_property(const char*) const override { return std::string(); }
	bool is_param_free(int, int) override { return true; }
	bool reserve_param(int, int) override { return true; }
	bool release_param(int, int) override { return true; }
	bool set_param(int, float, int) override { return true; }
	void set_program(mppi::ProgramSlot const& prog, int priority) override
	{
		// Recorded before it is applied, so a test can count the programs sent and check their
		// priority as well as their effect on the DSP.
		_prog_arr.push_back(prog);
		_prio_arr.push_back(priority);
		_dsp.set_program_name(prog.get_name());
		_dsp.set_program(prog);
	}
	void take_program(int) override {}
	// Stores a copy per call; the size of this list tells how often a bank change was announced to
	// the host.
	void update_dsp_bank(mppi::BankManager const& bank) override { _bank_arr.push_back(bank); }
	int resize_window(int, int) override { return 0; }
	std::string get_plugin_dir() override { return std::string(); }
	mppi::MidiMgr* use_midi_interface() override { return nullptr; }

	TestDsp& _dsp;
	std::vector<mppi::ProgramSlot> _prog_arr;
	std::vector<int> _prio_arr;
	std::vector<mppi::BankManager> _bank_arr;
};

// Stands in for the window that would run the timers. It only logs the ids of set and cleared
// timers; nothing fires until a test sends a tick.
class TimerHandler : public pengui::MessageHandlerInterface
{
public:
	int send_message(pengui::MessageInterface& msg) override
	{
		// The pointer form of dynamic_cast gives null for another message type, so unrelated
		// messages fall through to the 0 at the end.
		if (auto const* set_ptr = dynamic_cast<pengui::SetTimer const*>(&msg))
		{
			// The id is logged even when _set_ret makes the request fail.
			_set_arr.push_back(set_ptr->get_id());
			return _set_ret;
		}
		if (auto const* clear_ptr = dynamic_cast<pengui::ClearTimer const*>(&msg))
		{
			_clear_arr.push_back(clear_ptr->get_id());
		}
		return 0;
	}

	std::vector<int> _set_arr;
	std::vector<int> _clear_arr;
	int _set_ret = 0;
};

mppi::ProgramSlot make_prog(const char* name, std::vector<float> const& val_arr, std::vector<uint8_t> const& extra)
{
	mppi::ProgramSlot prog;
	prog.set_name(name);
	// Both counts are set before the values are written, so that each index written lies within
	// the slot's size.
	prog.set_nbr_param(int(val_arr.size()));
	for (size_t i = 0; i < val_arr.size(); ++i)
	{
		prog.set_param(int(i), val_arr[i]);
	}
	prog.set_extra_byte_size(long(extra.size()));
	for (size_t b = 0; b < extra.size(); ++b)
	{
		prog.set_extra_byte(long(b), extra[b]);
	}
	return prog;
}

class PresetFixture : public ::testing::Test
{
protected:
	PresetFixture()
	{
		_dsp.add_param("Cont", 0, 1);
		_dsp.add_param("Step", 0, 4, true);
		_dsp.add_param("Fixed", 0, 1);
		_dsp.add_param("Cont2", 0, 1);
		_bank.set_nbr_prog(12);
		for (int p = 0; p < 12; ++p)
		{
			// Each program starts with one extra byte, its own index, so any spreading of extra
			// bytes between programs shows up.
			_bank[p] = make_prog(("P" + std::to_string(p)).c_str(), { 0, 0, 0, 0 }, { uint8_t(p) });
		}
		// The manager works on this bank itself, which is why the tests read the results of
		// store() and set_preset_name() directly from _bank.
		_mgr.set_bank_man(_bank);
		_mgr.set_host(_host);
		_mgr.set_dsp(_dsp);
		_interp.init(_dsp, _host, _handler);
		_mgr.set_interpolator(_interp);
	}

	std::vector<float> dsp_values() const
	{
		std::vector<float> res;
		for (int i = 0; i < _dsp.get_nbr_param(); ++i)
		{
			res.push_back(_dsp.get_param_ref(i).get_norm_val());
		}
		return res;
	}

	void tick_at(double offset)
	{
		// Addresses the timer requested last, so a transition must have been started before, and
		// _t0 must have been read right after that start.
		pengui::Notify tick(_handler._set_arr.back(), _t0 + offset);
		EXPECT_EQ(_interp.send_message(tick), 0);
	}

	PartCount _count;
	// Members are built in this order: the DSP needs _count, and the host stub needs the DSP.
	TestDsp _dsp { _count };
	GuiHostStub _host { _dsp };
	TimerHandler _handler;
	mppi::BankManager _bank;
	mppi::PresetStLdMgr _mgr;
	mppi::PresetGuiInterpolator _interp;
	plx_test::ManualClock _clock;
	double _t0 = 0;
};

TEST_F(PresetFixture, storing_with_consistency_spreads_the_extra_bytes_only)
{
	const mppi::ProgramSlot p = make_prog("New", { 0.5f, 0.25f, 1, 0 }, { 7, 8, 9 });
	// With consistency on, all 12 programs take over the bytes 7, 8, 9, but only program 4 gets
	// the new name and values.
	_mgr.store(4, p, true);
	ASSERT_EQ(_host._bank_arr.size(), 1u);
	for (int i = 0; i < 12; ++i)
	{
		ASSERT_EQ(_bank[i].get_extra_byte_size(), 3) << i;
		EXPECT_EQ(_bank[i].get_extra_byte(2), 9);
		EXPECT_EQ(std::string(_bank[i].get_name()), i == 4 ? "New" : "P" + std::to_string(i));
		EXPECT_EQ(_bank[i].get_param(0), i == 4 ? 0.5f : 0.f);
	}

	// Without consistency, program 5 alone drops to one extra byte and its neighbour keeps three.
	_mgr.store(5, make_prog("Only", { 0.1f, 0, 0, 0 }, { 1 }), false);
	EXPECT_EQ(_host._bank_arr.size(), 2u);
	EXPECT_EQ(_bank[5].get_extra_byte_size(), 1);
	EXPECT_EQ(_bank[6].get_extra_byte_size(), 3);

	_mgr.store(12, p, true);  // outside the bank
	_mgr.store(-1, p, false);
	// Both indices are rejected without announcing anything, so the count stays at 2.
	EXPECT_EQ(_host._bank_arr.size(), 2u);
}

TEST_F(PresetFixture, names_banks_and_the_current_program)
{
	_mgr.set_preset_name(3, "Renamed");
	EXPECT_STREQ(_bank[3].get_name(), "Renamed");
	EXPECT_STREQ(_bank[2].get_name(), "P2");
	EXPECT_EQ(_host._bank_arr.size(), 1u);

	// A bigger bank keeps its extra programs; a smaller one is walked as far as it goes.
	mppi::BankManager big(14);
	big[13].set_name("Extra");
	// load() copies the manager's bank out into the argument; store() with a bank goes the other
	// way.
	_mgr.load(big);
	EXPECT_STREQ(big[3].get_name(), "Renamed");
	EXPECT_STREQ(big[13].get_name(), "Extra");
	mppi::BankManager small(2);
	small[1].set_name("Small");
	_mgr.store(small);
	EXPECT_STREQ(_bank[1].get_name(), "Small");
	EXPECT_STREQ(_bank[3].get_name(), "Renamed");

	_dsp.set_program_name("Live");
	_dsp.get_param_ref(0).set_norm_val(0.3f);
	mppi::ProgramSlot cur;
	_mgr.get_cur_program(cur);
	EXPECT_STREQ(cur.get_name(), "Live");
	EXPECT_FLOAT_EQ(cur.get_param(0), 0.3f);

	_mgr.set_cur_program(make_prog("Set", { 0.9f, 0, 0, 0 }, {}));
	EXPECT_EQ(_dsp._prog_name, "Set");
	EXPECT_FLOAT_EQ(_dsp.get_param_ref(0).get_norm_val(), 0.9f);
}

TEST(PresetListener, toolkits_and_listeners_start_unset)
{
	mppi::PresetListenerBase listener;
	EXPECT_EQ(listener.use_toolkit(), nullptr);
	mppi::PresetListenerToolkitBase toolkit;
	EXPECT_EQ(toolkit.use_stld_mgr(), nullptr);
	mppi::PresetStLdMgr mgr;
	mppi::PresetStLdData data(12);
	// The toolkit and the listener hand back the very objects they were given, so these must stay
	// alive as long as they are used.
	toolkit.set_stld_mgr(mgr);
	toolkit.set_stld_data(data);
	listener.set_toolkit(toolkit);
	EXPECT_EQ(listener.use_toolkit()->use_stld_mgr(), &mgr);
	EXPECT_EQ(listener.use_toolkit()->use_stld_data()->get_nbr_presets(), 12);
	EXPECT_EQ(data.get_cur_preset_nbr(), -1);
	EXPECT_EQ(data.get_transition_time(), 0.f);
}

TEST_F(PresetFixture, a_transition_of_0_applies_the_target_at_the_first_tick)
{
	const mppi::ProgramSlot target = make_prog("Target", { 0.8f, 0.75f, 1, 0.6f }, { 42 });
	// Even with no duration, the values wait for a tick; only the name and extra bytes change at
	// once.
	_interp.start_interpolation(target, 0);
	_t0 = sys::get_time_stamp();
	ASSERT_TRUE(_interp.is_interpolating());
	// At once: the target's name and extra bytes, the old values.
	EXPECT_EQ(_dsp._prog_name, "Target");
	EXPECT_EQ(_dsp._extra, std::vector<uint8_t> { 42 });
	EXPECT_EQ(dsp_values(), (std::vector<float> { 0, 0, 0, 0 }));
	EXPECT_EQ(_host._prio_arr.back(), 140);

	tick_at(0.1);
	EXPECT_EQ(dsp_values(), (std::vector<float> { 0.8f, 0.75f, 1, 0.6f }));
	EXPECT_FALSE(_interp.is_interpolating());
	// Every timer that was set has been cleared again, in the same order.
	EXPECT_EQ(_handler._clear_arr, _handler._set_arr);
}

TEST_F(PresetFixture, a_transition_of_1_s_takes_ten_steps_and_ends_on_target)
{
	_dsp.get_param_ref(0).set_norm_val(0.1f);
	_dsp.get_param_ref(3).set_norm_val(0.3f);
	const mppi::ProgramSlot target = make_prog("Target", { 0.7f, 0.5f, 1, 0.9f }, {});
	_interp.start_interpolation(target, 1);
	_t0 = sys::get_time_stamp();
	// Counted after the start, because starting already sends one program; the difference is then
	// one program per tick.
	const size_t sent_before = _host._prog_arr.size();

	int steps = 0;
	float prev = 0.1f;
	// The limit of 20 keeps the test from hanging if the transition does not end.
	while (_interp.is_interpolating() && steps < 20)
	{
		++ steps;
		// The small extra puts the tenth tick just past 1 s in spite of rounding, while the ninth,
		// near 0.9 s, is still inside the transition.
		tick_at(0.1 * steps + 1e-6);
		const float v = _dsp.get_param_ref(0).get_norm_val();
		EXPECT_GE(v, prev);
		prev = v;
		// The stepped parameter jumps at the first tick.
		EXPECT_EQ(_dsp.get_param_ref(1).get_norm_val(), 0.5f);
	}
	EXPECT_EQ(steps, 10);
	EXPECT_EQ(_host._prog_arr.size() - sent_before, 10u);
	// Exact equality is intended: the last step must land on the target value, not on a rounded
	// interpolation.
	EXPECT_EQ(_dsp.get_param_ref(0).get_norm_val(), 0.7f);
	EXPECT_EQ(_dsp.get_param_ref(3).get_norm_val(), 0.9f);
}

TEST_F(PresetFixture, fixed_parameters_other_timers_and_restarts)
{
	// A parameter that cannot be morphed keeps its 0.2 throughout, although the target asks for 1.
	_dsp._param_arr[2]->_morphable = false;
	_dsp.get_param_ref(2).set_norm_val(0.2f);
	_interp.start_interpolation(make_prog("T", { 1, 1, 1, 1 }, {}), 1);
	_t0 = sys::get_time_stamp();
	const int first_id = _handler._set_arr.back();

	// Two seconds would be past the end of the transition, so accepting this foreign id would
	// finish it at once.
	pengui::Notify other(first_id + 1000, _t0 + 2);
	EXPECT_EQ(_interp.send_message(other), 0);
	// Right id but wrong message type: it must not count as a tick either.
	pengui::ClearTimer not_a_tick(first_id);
	EXPECT_EQ(_interp.send_message(not_a_tick), 0);
	EXPECT_TRUE(_interp.is_interpolating());
	EXPECT_EQ(_dsp.get_param_ref(0).get_norm_val(), 0.f);

	tick_at(0.5);
	EXPECT_NEAR(_dsp.get_param_ref(0).get_norm_val(), 0.5f, 1e-6);
	EXPECT_EQ(_dsp.get_param_ref(2).get_norm_val(), 0.2f);

	// A new start clears the first timer and glides from the sound as it is.
	_interp.start_interpolation(make_prog("U", { 0, 0, 0, 0 }, {}), 1);
	EXPECT_EQ(_handler._clear_arr, std::vector<int> { first_id });
	_t0 = sys::get_time_stamp();
	tick_at(0.5);
	// The glide starts at the 0.5 reached before, so halfway to 0 it stands at 0.25; starting from
	// the original 0 would give 0.
	EXPECT_NEAR(_dsp.get_param_ref(0).get_norm_val(), 0.25f, 1e-6);

	// A timer that cannot be set leaves the start program and no transition.
	_interp.stop_interpolation();
	// Makes the next timer request fail. The start program has still reached the DSP, hence the
	// name V below.
	_handler._set_ret = -1;
	_interp.start_interpolation(make_prog("V", { 1, 1, 1, 1 }, { 5 }), 1);
	EXPECT_FALSE(_interp.is_interpolating());
	EXPECT_EQ(_dsp._prog_name, "V");
}

}  // namespace
