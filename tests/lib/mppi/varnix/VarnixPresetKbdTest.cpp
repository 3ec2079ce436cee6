#include "mppi/host/BankManager.h"
#include "mppi/host/PresetConsistencyInterface.h"
#include "mppi/varnix/VarnLedMgr.h"
#include "mppi/varnix/VarnToolkit.h"
#include "mppi/varnix/VarnixPresetBfKbd.h"
#include "mppi/varnix/VarnixPresetKbd.h"
#include "mppi/varnix/varn_morph_time.h"

#include "lib/mppi/support/MorphDsp.h"
#include "lib/mppi/support/VarnTrace.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using plx_test::LedTrace;
using plx_test::MorphDsp;
using plx_test::MorpherTrace;
using plx_test::VarnTrace;

constexpr int NBR_KBD_PARAM = 8;
constexpr int DISCRETE_PARAM = 5;

float kbd_start_val(int index) { return 0.3f + 0.01f * float(index); }
float prog_val(int prog, int index) { return float(prog + 1) / 16 + float(index) / 256; }

// A DSP object with a real preset morpher, a bank of twelve distinct
// programs, and traces of the morph and light requests. With
// real_morph_flag, the algorithm drives the DSP object's own morpher.
template <class ALGO>
class PresetKbdRig
{
public:
	explicit PresetKbdRig(bool real_morph_flag = false, float max_time = 2.0f, float sens = 1.0f)
	:	_dsp("VarnixPresetKbdTest", NBR_KBD_PARAM, { DISCRETE_PARAM }, {}, 0.0f, 1e9f)
	,	_bank(12)
	{
		_dsp.init_morpher();
		_dsp.set_param_change_freq(20000);
		_dsp.set_sample_freq_morpher(1000);
		_dsp.apply_writes(true);
		for (int index = 0; index < NBR_KBD_PARAM; ++index)
		{
			_dsp.get_param_ref(index).set_norm_val(kbd_start_val(index));
		}
		for (int prog = 0; prog < _bank.get_nbr_prog(); ++prog)
		{
			_bank[prog].set_nbr_param(NBR_KBD_PARAM);
			for (int index = 0; index < NBR_KBD_PARAM; ++index)
			{
				_bank[prog].set_param(index, prog_val(prog, index));
			}
		}
		_morpher._name_fnc = [this] (mppi::ProgramSlot const& prog) { return name_prog(prog); };
		mppi::PMorpherCmdInterface& morpher = real_morph_flag
			? *_dsp.use_preset_morpher_cmd()
			: static_cast<mppi::PMorpherCmdInterface&>(_morpher);
		_toolkit.init(_dsp, _bank, morpher, _led);
		_algo.set_toolkit(_toolkit);
		_algo.init();
		_algo.do_set_max_morph_time(max_time);
		_algo.do_set_sensibility(sens);
	}

	std::string name_prog(mppi::ProgramSlot const& prog) const
	{
		for (int index = 0; index < _bank.get_nbr_prog(); ++index)
		{
			if (&prog == &_bank[index])
			{
				return "P" + std::to_string(index);
			}
		}
		if constexpr (std::is_same_v<ALGO, mppi::VarnixPresetBfKbd<12>>)
		{
			if (&prog == &_algo.use_back_prog())
			{
				return "back";
			}
		}
		return "?";
	}

	// Ticks the real morpher until the morph ends; false when it does not.
	bool finish_morph()
	{
		for (int pass = 0; pass < 10000; ++pass)
		{
			if (!_dsp.is_morphing())
			{
				return true;
			}
			_dsp.tick_morpher(16);
		}
		return false;
	}
	std::vector<float> values() const
	{
		std::vector<float> val_list;
		for (int index = 0; index < NBR_KBD_PARAM; ++index)
		{
			val_list.push_back(_dsp.get_param_ref(index).get_norm_val());
		}
		return val_list;
	}

	MorphDsp _dsp;
	mppi::BankManager _bank;
	VarnTrace _trace;
	MorpherTrace _morpher { _trace };
	LedTrace _led { _trace };
	mppi::VarnToolkit _toolkit;
	ALGO _algo;
};

enum Event
{
	Event_DOWN,
	Event_UP,
	Event_RESET,
	Event_LEAVE,
	Event_TICK  // nothing but the time passing
};

struct Step
{
	Event _event;
	int _key;
	float _velo;
	std::vector<std::string> _expected;
	int _nbr_held;
};

template <class ALGO>
void run_steps(PresetKbdRig<ALGO>& rig, std::vector<Step> const& step_list)
{
	int step_index = 0;
	for (Step const& step : step_list)
	{
		switch (step._event)
		{
		case Event_DOWN:
			rig._algo.do_send_key_down(step._key, step._velo);
			break;
		case Event_UP:
			rig._algo.do_send_key_up(step._key, step._velo);
			break;
		case Event_RESET:
			rig._algo.do_reset();
			break;
		case Event_LEAVE:
			rig._algo.do_activate(false);
			break;
		case Event_TICK:
			break;
		}
		EXPECT_EQ(rig._trace.take(), step._expected) << "step " << step_index;
		EXPECT_EQ(rig._algo.use_kbd().get_nbr_notes_on(), step._nbr_held) << "step " << step_index;
		++step_index;
	}
}

TEST(VarnixPresetKbdTest, MorphTimeFromVelocityAndSensitivity)
{
	struct Case
	{
		float _max_time;
		float _sens;
		float _velo;
		float _time;
	};
	const Case case_arr[] =
	{
		{ 2.0f, 0.0f, 1.0f, 2.0f },
		{ 2.0f, 0.0f, 0.0f, 2.0f },
		{ 2.0f, 1.0f, 1.0f, 1.0f },
		{ 2.0f, 1.0f, 0.0f, 2.0f },
		{ 2.0f, 1.0f, 0.5f, 1.5f },
		{ 2.0f, 0.5f, 1.0f, 1.5f },
		{ 0.0f, 1.0f, 1.0f, 0.0f },
	};
	for (Case const& c : case_arr)
	{
		PresetKbdRig<mppi::VarnixPresetKbd<12>> rig(false, c._max_time, c._sens);
		rig._algo.do_send_key_down(4, c._velo);
		const std::vector<std::string> expected =
		{
			"start P4 " + VarnTrace::fmt_time(c._time),
			"led 4 " + VarnTrace::fmt_time(c._time)
		};
		EXPECT_EQ(rig._trace.take(), expected) << c._max_time << " " << c._sens << " " << c._velo;
		EXPECT_FLOAT_EQ(mppi::compute_varn_morph_time(c._max_time, c._sens, c._velo), c._time);
	}
}

TEST(VarnixPresetKbdTest, MorphingScenario)
{
	PresetKbdRig<mppi::VarnixPresetKbd<12>> rig;
	EXPECT_EQ(rig._algo.do_get_key_range(), 12);
	run_steps(rig, {
		{ Event_DOWN, 3, 1.0f, { "start P3 1.000", "led 3 1.000" }, 1 },
		{ Event_DOWN, 5, 0.5f, { "start P5 1.500", "led 5 1.500" }, 2 },
		// Back to the key still held, at the last key-down's time.
		{ Event_UP, 5, 1.0f, { "start P3 1.500", "led 3 1.500" }, 1 },
		// A repeated note-on restarts its morph; still one key held.
		{ Event_DOWN, 3, 0.0f, { "start P3 2.000", "led 3 2.000" }, 1 },
		{ Event_DOWN, 7, 1.0f, { "start P7 1.000", "led 7 1.000" }, 2 },
		// Releasing the key that is not the destination restarts the morph
		// toward the same program.
		{ Event_UP, 3, 0.0f, { "start P7 1.000", "led 7 1.000" }, 1 },
		// The last key: the sound stays, the lights freeze.
		{ Event_UP, 7, 0.0f, { "stop", "led stop" }, 0 },
		// A stray release with no gesture open does nothing.
		{ Event_UP, 7, 0.0f, {}, 0 },
		// Keys beyond the bank are ignored both ways.
		{ Event_DOWN, 12, 1.0f, {}, 0 },
		{ Event_DOWN, -1, 1.0f, {}, 0 },
		{ Event_UP, 12, 1.0f, {}, 0 },
	});
	EXPECT_FLOAT_EQ(rig._algo.get_last_velo(), 1.0f);
}

TEST(VarnixPresetKbdTest, BackAndForthScenario)
{
	PresetKbdRig<mppi::VarnixPresetBfKbd<12>> rig;
	run_steps(rig, {
		{ Event_DOWN, 0, 1.0f, { "start P0 1.000", "led 0 1.000" }, 1 },
		{ Event_DOWN, 11, 0.5f, { "start P11 1.500", "led 11 1.500" }, 2 },
		{ Event_UP, 11, 1.0f, { "start P0 1.500", "led 0 1.500" }, 1 },
		// Last key up: back to the kept sound, every light fading out.
		{ Event_UP, 0, 1.0f, { "start back 1.500", "led list 0:0.000 1.500" }, 0 },
		{ Event_UP, 0, 1.0f, {}, 0 },
	});
	// The kept sound is the one present at the gesture's first key-down.
	for (int index = 0; index < NBR_KBD_PARAM; ++index)
	{
		EXPECT_FLOAT_EQ(rig._algo.use_back_prog().get_param(index), kbd_start_val(index));
	}
}

TEST(VarnixPresetKbdTest, LeavingTheModeEndsTheGesture)
{
	{
		PresetKbdRig<mppi::VarnixPresetKbd<12>> rig;
		run_steps(rig, {
			{ Event_DOWN, 2, 1.0f, { "start P2 1.000", "led 2 1.000" }, 1 },
			{ Event_DOWN, 4, 1.0f, { "start P4 1.000", "led 4 1.000" }, 2 },
			{ Event_LEAVE, 0, 0.0f, { "stop", "led stop" }, 0 },
			// The keys' releases come later, into whatever mode is current.
			{ Event_UP, 2, 0.0f, {}, 0 },
			{ Event_UP, 4, 0.0f, {}, 0 },
			{ Event_LEAVE, 0, 0.0f, {}, 0 },
		});
	}
	{
		PresetKbdRig<mppi::VarnixPresetBfKbd<12>> rig;
		run_steps(rig, {
			{ Event_DOWN, 2, 1.0f, { "start P2 1.000", "led 2 1.000" }, 1 },
			{ Event_LEAVE, 0, 0.0f, { "start back 1.000", "led list 0:0.000 1.000" }, 0 },
			{ Event_UP, 2, 0.0f, {}, 0 },
		});
	}
}

TEST(VarnixPresetKbdTest, ResetForgetsKeysButTheGestureStillEnds)
{
	PresetKbdRig<mppi::VarnixPresetBfKbd<12>> rig;
	run_steps(rig, {
		{ Event_DOWN, 6, 1.0f, { "start P6 1.000", "led 6 1.000" }, 1 },
		{ Event_DOWN, 8, 1.0f, { "start P8 1.000", "led 8 1.000" }, 2 },
		// All notes off: keys forgotten, morph and lights left alone.
		{ Event_RESET, 0, 0.0f, {}, 0 },
		// The first late release ends the gesture: back to the kept sound.
		{ Event_UP, 8, 0.0f, { "start back 1.000", "led list 0:0.000 1.000" }, 0 },
		{ Event_UP, 6, 0.0f, {}, 0 },
	});
	EXPECT_EQ(rig._algo.use_kbd().find_highest_note_on(), -1);
}

// Lights of the real key-light manager, 64-sample ticks at 1000 Hz, morphs
// of 0.128 s: every fade takes two ticks.
template <class ALGO>
void run_lights(std::vector<Step> const& step_list, std::vector<std::map<int, float>> const& light_list)
{
	PresetKbdRig<ALGO> rig(false, 0.128f, 0.0f);
	mppi::VarnLedMgr<12> led;
	led.init();
	led.set_sample_freq(1000);
	led.activate(true);
	led.reset_async(-1);
	led.tick(64);
	mppi::VarnToolkit toolkit;
	toolkit.init(rig._dsp, rig._bank, rig._morpher, led);
	rig._algo.set_toolkit(toolkit);
	ASSERT_EQ(step_list.size(), light_list.size());
	for (size_t step_index = 0; step_index < step_list.size(); ++step_index)
	{
		Step const& step = step_list[step_index];
		if (step._event == Event_DOWN)
		{
			rig._algo.do_send_key_down(step._key, step._velo);
		}
		else if (step._event == Event_UP)
		{
			rig._algo.do_send_key_up(step._key, step._velo);
		}
		led.tick(64);
		for (int key = 0; key < 12; ++key)
		{
			const auto it = light_list[step_index].find(key);
			const float expected = (it == light_list[step_index].end()) ? 0.0f : it->second;
			EXPECT_FLOAT_EQ(led.get_key_led_value(key), expected) << "step " << step_index << " key " << key;
		}
	}
}

TEST(VarnixPresetKbdTest, LightsFollowTheKeys)
{
	const Event tick = Event_TICK;
	run_lights<mppi::VarnixPresetKbd<12>>(
		{
			{ Event_DOWN, 3, 1.0f, {}, 0 }, { tick, 0, 0.0f, {}, 0 },
			{ Event_DOWN, 7, 1.0f, {}, 0 }, { tick, 0, 0.0f, {}, 0 },
			{ Event_UP, 7, 1.0f, {}, 0 },
			// Last key up halfway: the lights freeze.
			{ Event_UP, 3, 1.0f, {}, 0 }, { tick, 0, 0.0f, {}, 0 },
		},
		{
			{ { 3, 0.5f } }, { { 3, 1.0f } },
			{ { 3, 0.5f }, { 7, 0.5f } }, { { 7, 1.0f } },
			{ { 3, 0.5f }, { 7, 0.5f } },
			{ { 3, 0.5f }, { 7, 0.5f } }, { { 3, 0.5f }, { 7, 0.5f } },
		});
	run_lights<mppi::VarnixPresetBfKbd<12>>(
		{
			{ Event_DOWN, 3, 1.0f, {}, 0 }, { tick, 0, 0.0f, {}, 0 },
			{ Event_DOWN, 7, 1.0f, {}, 0 },
			{ Event_UP, 7, 1.0f, {}, 0 }, { tick, 0, 0.0f, {}, 0 },
			// Last key up: every light fades out.
			{ Event_UP, 3, 1.0f, {}, 0 }, { tick, 0, 0.0f, {}, 0 },
		},
		{
			{ { 3, 0.5f } }, { { 3, 1.0f } },
			{ { 3, 0.5f }, { 7, 0.5f } },
			{ { 3, 0.75f }, { 7, 0.25f } }, { { 3, 1.0f } },
			{ { 3, 0.5f } }, {},
		});
}

TEST(VarnixPresetKbdTest, BackAndForthReturnsExactlyToTheSavedSound)
{
	PresetKbdRig<mppi::VarnixPresetBfKbd<12>> rig(true, 0.1f, 1.0f);
	const std::vector<float> saved = rig.values();

	rig._algo.do_send_key_down(3, 1.0f);
	ASSERT_TRUE(rig.finish_morph());
	for (int index = 0; index < NBR_KBD_PARAM; ++index)
	{
		EXPECT_FLOAT_EQ(rig.values()[size_t(index)], prog_val(3, index)) << index;
	}

	// A second key mid-morph, released mid-morph, then the first key.
	rig._algo.do_send_key_down(9, 0.3f);
	rig._dsp.tick_morpher(16);
	rig._algo.do_send_key_up(9, 0.0f);
	rig._dsp.tick_morpher(16);
	EXPECT_NE(rig.values(), saved);
	rig._algo.do_send_key_up(3, 0.0f);
	ASSERT_TRUE(rig.finish_morph());
	EXPECT_EQ(rig.values(), saved);
}

TEST(VarnixPresetKbdTest, MorphingLeavesTheSoundWhereTheReleaseFindsIt)
{
	PresetKbdRig<mppi::VarnixPresetKbd<12>> rig(true, 1.0f, 0.0f);
	const std::vector<float> saved = rig.values();
	rig._algo.do_send_key_down(10, 1.0f);
	for (int pass = 0; pass < 20; ++pass)
	{
		rig._dsp.tick_morpher(16);
	}
	rig._algo.do_send_key_up(10, 0.0f);
	EXPECT_FALSE(rig._dsp.is_morphing());
	const std::vector<float> part_way = rig.values();
	for (int pass = 0; pass < 100; ++pass)
	{
		rig._dsp.tick_morpher(16);
	}
	EXPECT_EQ(rig.values(), part_way);
	// Continuous values lie strictly between the start and the target; the
	// discrete one switched at once.
	for (int index = 0; index < NBR_KBD_PARAM; ++index)
	{
		if (index == DISCRETE_PARAM)
		{
			EXPECT_FLOAT_EQ(part_way[size_t(index)], prog_val(10, index));
		}
		else
		{
			EXPECT_GT(part_way[size_t(index)], saved[size_t(index)]) << index;
			EXPECT_LT(part_way[size_t(index)], prog_val(10, index)) << index;
		}
	}
}

}  // namespace

namespace
{

// Marks the values it is given: parameter 0 takes the value that parameter 1
// has in the program they come from.
class LevelMark : public mppi::PresetConsistencyInterface
{
public:
	int _nbr_calls = 0;

protected:
	void do_check_preset(mppi::ProgramSlot&) override {}
	void do_limit_morph_level(mppi::ProgramSlot& values, mppi::ProgramSlot const& prog) override
	{
		++_nbr_calls;
		values.set_param(0, prog.get_param(1));
	}
};

template <class ALGO>
void check_levelled_morph()
{
	PresetKbdRig<ALGO> rig(true, 0.1f, 1.0f);
	LevelMark mark;
	rig._algo.set_consistency(mark);
	rig._algo.do_send_key_down(3, 1.0f);
	ASSERT_TRUE(rig.finish_morph());
	EXPECT_EQ(mark._nbr_calls, 1);
	EXPECT_EQ(rig.values()[0], prog_val(3, 1));
	for (int index = 1; index < NBR_KBD_PARAM; ++index)
	{
		EXPECT_FLOAT_EQ(rig.values()[size_t(index)], prog_val(3, index)) << index;
	}
	// The bank keeps its program as it was.
	EXPECT_EQ(rig._bank[3].get_param(0), prog_val(3, 0));
}

}  // namespace

// A morph takes the program its key names as the checker levelled it, in
// both modes of the preset keyboard.
TEST(VarnixPresetKbdTest, a_key_morphs_to_its_program_as_the_checker_levels_it)
{
	check_levelled_morph<mppi::VarnixPresetKbd<12>>();
	check_levelled_morph<mppi::VarnixPresetBfKbd<12>>();
}
