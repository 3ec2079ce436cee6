/*
 * Checks how the algorithm manager filters MIDI events and what it passes on to the current
 * algorithm. An algorithm that logs its calls as text stands behind the manager, so a test sends
 * events and compares the whole log, order included. The return values tell apart events that are
 * ignored (0), noticed (1) and taken by the algorithm (2). Further tests cover the toolkit, which
 * hands the shared objects to an algorithm, and the key count that moves with zone keys.
 */
#include "mppi/host/BankManager.h"
#include "mppi/varnix/PMorpher.h"
#include "mppi/varnix/PresetMutator.h"
#include "mppi/varnix/VarnAlgoBase.h"
#include "mppi/varnix/VarnAlgoMgrMixin.h"

#include "lib/mppi/support/DspStub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// An algorithm that writes down what it is told.
class TraceAlgo : public mppi::VarnAlgoBase
{
public:
	// Not logged, and neither is do_activate(), so such calls leave no entry in the compared
	// lists.
	void do_set_sample_freq(float) override {}
	void do_tick(long nbr_spl) override { _trace.push_back("tick " + std::to_string(nbr_spl)); }
	void do_send_key_down(int key, float velo) override { _trace.push_back("down " + std::to_string(key) + " " + std::to_string(velo)); }
	void do_send_key_up(int key, float) override { _trace.push_back("up " + std::to_string(key)); }
	void do_send_modifier(float val) override { _trace.push_back("mod " + std::to_string(val)); }
	void do_reset() override { _trace.push_back("reset"); }
	bool do_is_capturing_modifier() const override { return _capture; }
	int do_get_key_range() const override { return 12; }
	void do_activate(bool) override {}

	std::vector<std::string> _trace;
	// Set by a test to choose the manager's answer to the modulation wheel: 2 when capturing, 1
	// when not.
	bool _capture = false;
	int _nbr_init = 0;
	int _nbr_restore = 0;

protected:
	void do_init() override { ++_nbr_init; }
	void do_restore() override { ++_nbr_restore; }
};

class Mgr : public mppi::VarnAlgoMgrMixin
{
public:
	// The manager works on a pointer to the caller's algorithm, which has to outlive it. The loop
	// length comes from the algorithm's own range, 12 keys.
	explicit Mgr(TraceAlgo& algo)
	{
		set_cur_algo(&algo);
		set_loop_len(algo.do_get_key_range());
	}
	void do_set_sample_freq(float) override {}
};

class VarnAlgoMgrMixinTest : public ::testing::Test
{
protected:
	VarnAlgoMgrMixinTest() : _mgr(_algo)
	{
		_mgr.do_set_activity(true);
		// With 12 keys the zone is 36 to 47.
		_mgr.do_set_base_key(36);
	}
	int note_on(int chn, int note, bool flag = true) { return _mgr.send_midi_note_on(chn, note, 0.0f, 0.0f, 0.5f, flag); }

	// Declared before _mgr, which takes it in its constructor: members are built in this order and
	// destroyed in reverse.
	TraceAlgo _algo;
	Mgr _mgr;
};

TEST_F(VarnAlgoMgrMixinTest, ZoneKeysAndChannels)
{
	struct Case
	{
		int _mgr_chn;
		bool _loop;
		int _chn;
		int _note;
		int _res;
		const char* _trace;
	};
	// Channel -1 matches any channel, on the manager's side as well as on the event's. With the
	// loop on, a note outside the zone folds into it: 50 - 36 = 14 gives key 2, 35 - 36 = -1 gives
	// 11 and 11 - 36 = -25 gives 11 too. A plain % would leave the last two negative.
	const Case case_arr[] =
	{
		{ -1, false, 5, 36, 2, "down 0 0.500000" },
		{ -1, false, 0, 47, 2, "down 11 0.500000" },
		{ -1, false, 0, 35, 0, nullptr },
		{ -1, false, 0, 48, 0, nullptr },
		{ 3, false, 3, 40, 2, "down 4 0.500000" },
		{ 3, false, -1, 40, 2, "down 4 0.500000" },
		{ 3, false, 2, 40, 0, nullptr },
		{ -1, true, 0, 50, 2, "down 2 0.500000" },
		{ -1, true, 0, 35, 2, "down 11 0.500000" },
		{ -1, true, 0, 11, 2, "down 11 0.500000" },
	};
	for (Case const& c : case_arr)
	{
		_algo._trace.clear();
		// Set for each row, because the manager keeps its settings from one row to the next.
		_mgr.do_set_channel(c._mgr_chn);
		_mgr.do_set_kbd_loop(c._loop);
		EXPECT_EQ(c._res, note_on(c._chn, c._note)) << c._note;
		if (c._trace == nullptr)
		{
			EXPECT_TRUE(_algo._trace.empty()) << c._note;
		}
		else
		{
			EXPECT_EQ(std::vector<std::string> { c._trace }, _algo._trace) << c._note;
		}
	}
}

TEST_F(VarnAlgoMgrMixinTest, NoteOnFlagAndOffFollowTheSettingsOfTheMoment)
{
	EXPECT_EQ(0, note_on(0, 40, false));
	EXPECT_EQ(2, note_on(0, 40));
	EXPECT_EQ(2, _mgr.send_midi_note_off(0, 40, 0.0f));
	EXPECT_EQ(2, note_on(0, 41));
	_mgr.do_set_base_key(60);
	// The note-off is judged by the zone in force when it arrives, now 60 to 71. Note 41 lies
	// outside, so the log ends with its key down.
	EXPECT_EQ(0, _mgr.send_midi_note_off(0, 41, 0.0f));
	EXPECT_EQ((std::vector<std::string> { "down 4 0.500000", "up 4", "down 5 0.500000" }), _algo._trace);
}

TEST_F(VarnAlgoMgrMixinTest, ModulationWheel)
{
	_mgr.do_set_activity(false);
	// Switching off logs a reset, which is removed here. The wheel reaches the algorithm even
	// while the manager is inactive.
	_algo._trace.clear();
	EXPECT_EQ(1, _mgr.send_midi_cc(0, 1, 64));
	_algo._capture = true;
	EXPECT_EQ(2, _mgr.send_midi_cc(0, 1, 127));
	EXPECT_EQ(0, _mgr.send_midi_cc(0, 7, 64));
	_mgr.do_set_channel(3);
	EXPECT_EQ(0, _mgr.send_midi_cc(2, 1, 64));
	EXPECT_EQ(2, _mgr.send_midi_cc(-1, 1, 0));
	// The value is divided by 128, not 127: 127 gives 0.992188, so the wheel never quite reaches
	// 1. The first entry shows that it is passed on even when the algorithm does not capture it.
	EXPECT_EQ((std::vector<std::string> { "mod 0.500000", "mod 0.992188", "mod 0.000000" }), _algo._trace);
}

TEST_F(VarnAlgoMgrMixinTest, ResetsAndTicks)
{
	// Command 11 is a MIDI control change. Four calls answer 1 before the tick, yet the log holds
	// three resets there, so one of them is accepted without reaching the algorithm.
	EXPECT_EQ(1, _mgr.send_midi_chn_cmd(9, 11, 123, 0));
	EXPECT_EQ(1, _mgr.send_midi_chn_cmd(0, 11, 120, 0));
	EXPECT_EQ(1, _mgr.send_midi_chn_cmd(0, 11, 121, 0));
	EXPECT_EQ(1, _mgr.send_midi_reset());
	_mgr.do_tick(64);
	_mgr.do_set_activity(false);
	// Already inactive, so this adds no second reset: only the change from active to inactive
	// makes one.
	_mgr.do_set_activity(false);
	EXPECT_EQ((std::vector<std::string> { "reset", "reset", "reset", "tick 64", "reset" }), _algo._trace);
	EXPECT_EQ(0, _mgr.send_midi_pitch_bend(0, 1.0f));
}

TEST(VarnAlgoBaseTest, DefaultsToolkitAndLifecycle)
{
	TraceAlgo algo;
	EXPECT_EQ(1.0f, algo.do_get_max_morph_time());
	EXPECT_EQ(1.0f, algo.do_get_sensibility());
	TraceAlgo algo2;
	Mgr mgr(algo2);
	// The manager starts with its own zeros and does not ask its algorithm, which would answer 1.
	EXPECT_EQ(0.0f, mgr.do_get_max_morph_time());
	EXPECT_EQ(0.0f, mgr.do_get_sensitivity());
	EXPECT_FALSE(mgr.do_get_activity());
	EXPECT_EQ(-1, mgr.do_get_channel());

	plx_test::DspStub dsp;
	mppi::BankManager bank;
	mppi::PMorpher morpher;
	mppi::PresetMutator<1216> mutator;
	// The LED manager is only passed through here.
	int led_obj = 0;
	// The address only serves as a recognisable pointer; nothing may be called through it, since
	// no such object exists there.
	auto& led = reinterpret_cast<mppi::VarnLedMgrDspInterface&>(led_obj);
	mppi::VarnToolkit kit;
	kit.init(dsp, bank, morpher, mutator, led);
	mppi::VarnToolkit kit2;
	// The form without a mutator leaves that pointer null, and the assignment below then fills it
	// from the other toolkit.
	kit2.init(dsp, bank, morpher, led);
	EXPECT_EQ(nullptr, kit2.use_mutator());
	kit2 = kit;
	EXPECT_EQ(&mutator, kit2.use_mutator());
	EXPECT_EQ(&morpher, kit2.use_morpher());
	EXPECT_EQ(&bank, kit2.use_bank());
	EXPECT_EQ(&dsp, kit2.use_dsp());

	algo.set_toolkit(kit);
	algo.init();
	algo.restore();
	EXPECT_EQ(1, algo._nbr_init);
	EXPECT_EQ(1, algo._nbr_restore);
	kit.restore();
	EXPECT_EQ(nullptr, kit.use_morpher());
	EXPECT_EQ(nullptr, kit.use_led_mgr());
}

}  // namespace

// The count moves at a zone key and at the channel command the MIDI input
// sends along with it, and at nothing else: the DSP root lets the events
// that move it run on in the span they fall in.
TEST_F(VarnAlgoMgrMixinTest, a_zone_key_and_its_channel_command_move_the_key_count)
{
	// A key in the zone leaves its channel and note behind for the next command, and a match moves
	// the count once more. The match uses it up, and so does any event that does not fit: after
	// command 11, or after note 60, the right command comes too late. Commands 9 and 8 are MIDI
	// note-on and note-off, and either one fits a key up.
	enum Kind { ON, OFF, CMD };
	struct Step { Kind _kind; int _chn; int _note; int _cmd; unsigned int _moved; };
	const struct { const char* _what; std::vector<Step> _steps; } case_arr[] =
	{
		{ "key down and its command", { { ON, 0, 40, 0, 1 }, { CMD, 0, 40, 9, 1 } } },
		{ "key up and its command", { { OFF, 0, 40, 0, 1 }, { CMD, 0, 40, 8, 1 } } },
		{ "a key up sent as a note-on command", { { OFF, 0, 40, 0, 1 }, { CMD, 0, 40, 9, 1 } } },
		{ "a note outside the zone", { { ON, 0, 60, 0, 0 }, { CMD, 0, 60, 9, 0 } } },
		{ "a command for another note", { { ON, 0, 40, 0, 1 }, { CMD, 0, 41, 9, 0 } } },
		{ "a command on another channel", { { ON, 0, 40, 0, 1 }, { CMD, 1, 40, 9, 0 } } },
		{ "a command that is no note's", { { ON, 0, 40, 0, 1 }, { CMD, 0, 40, 11, 0 }, { CMD, 0, 40, 9, 0 } } },
		{ "a note outside the zone between", { { ON, 0, 40, 0, 1 }, { ON, 0, 60, 0, 0 }, { CMD, 0, 40, 9, 0 } } },
		{ "a second command", { { ON, 0, 40, 0, 1 }, { CMD, 0, 40, 9, 1 }, { CMD, 0, 40, 9, 0 } } },
	};
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(c._what);
		for (Step const& s : c._steps)
		{
			// The manager is shared by the rows, so each step is measured as a difference and not
			// as a total. Being unsigned, the difference would stay right even if the count
			// wrapped round.
			const unsigned int before = _mgr.get_key_cnt();
			if (s._kind == ON)
			{
				note_on(s._chn, s._note);
			}
			else if (s._kind == OFF)
			{
				_mgr.send_midi_note_off(s._chn, s._note, 0.0f);
			}
			else
			{
				// The answer is 1 whether or not the command moves the count.
				EXPECT_EQ(1, _mgr.send_midi_chn_cmd(s._chn, s._cmd, s._note, 100));
			}
			EXPECT_EQ(s._moved, _mgr.get_key_cnt() - before) << s._kind << " " << s._note;
		}
	}
}
