#include "mppi/host/BankManager.h"
#include "mppi/varnix/ParamMutatorDefault.h"
#include "mppi/varnix/ParamMutatorDefaultInt.h"
#include "mppi/host/PresetConsistencyInterface.h"
#include "mppi/varnix/PresetMutator.h"
#include "mppi/varnix/VarnToolkit.h"
#include "mppi/varnix/VarnixMutate.h"

#include "lib/mppi/support/MorphDsp.h"
#include "lib/mppi/support/VarnTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using plx_test::LedTrace;
using plx_test::MorphDsp;
using plx_test::MorpherTrace;
using plx_test::VarnTrace;

constexpr int NBR_VARNIX_PARAM = 1216;
constexpr int FIRST_STEPPED = 100;
constexpr int NBR_STEPPED = 40;
// The checker's mark, outside every value a rule gives.
constexpr int CHECKED_PARAM = 0;
constexpr float CHECKED_VAL = -1.0f;

float start_val(int index) { return 0.2f + 0.1f * float(index % 7); }
bool is_stepped(int index) { return index >= FIRST_STEPPED && index < FIRST_STEPPED + NBR_STEPPED; }

std::set<int> stepped_set()
{
	std::set<int> index_set;
	for (int index = FIRST_STEPPED; index < FIRST_STEPPED + NBR_STEPPED; ++index)
	{
		index_set.insert(index);
	}
	return index_set;
}

class CheckerTrace : public mppi::PresetConsistencyInterface
{
public:
	int _nbr_checks = 0;
	// Checks told the source the mutation came from.
	int _nbr_from_checks = 0;

protected:
	void do_check_preset(mppi::ProgramSlot& prog) override
	{
		++_nbr_checks;
		prog.set_param(CHECKED_PARAM, CHECKED_VAL);
	}
	void do_check_preset_from(mppi::ProgramSlot& prog, mppi::ProgramSlot const&) override
	{
		++_nbr_from_checks;
		do_check_preset(prog);
	}
};

// A DSP object of the synthesizer's parameter count, fresh mutation rules
// (the generators start from their seed) and the mutate algorithm, wired as
// the manager wires it.
class MutateRig
{
public:
	explicit MutateRig(bool real_morph_flag = false)
	:	_dsp("VarnixMutateTest", NBR_VARNIX_PARAM, stepped_set(), {}, 0.0f, 1e9f)
	{
		_dsp.init_morpher();
		_dsp.set_param_change_freq(1e6f);
		_dsp.set_sample_freq_morpher(1000);
		_dsp.apply_writes(true);
		for (int index = 0; index < NBR_VARNIX_PARAM; ++index)
		{
			_dsp.get_param_ref(index).set_norm_val(start_val(index));
		}
		mppi::ParamMutatorList<NBR_VARNIX_PARAM>::MutatorSPtr def_sptr(new mppi::ParamMutatorDefault);
		mppi::ParamMutatorList<NBR_VARNIX_PARAM>::MutatorSPtr int_sptr(new mppi::ParamMutatorDefaultInt);
		for (int index = 0; index < NBR_VARNIX_PARAM; ++index)
		{
			_mutator._mutator_list._mutator_arr[size_t(index)] = is_stepped(index) ? int_sptr : def_sptr;
		}
		_morpher._name_fnc = [this] (mppi::ProgramSlot const& prog)
		{
			return (&prog == &_algo.use_source()) ? std::string("src") : (&prog == &_algo.use_target()) ? std::string("dst") : std::string("?");
		};
		mppi::PMorpherCmdInterface& morpher = real_morph_flag
			? *_dsp.use_preset_morpher_cmd()
			: static_cast<mppi::PMorpherCmdInterface&>(_morpher);
		_toolkit.init(_dsp, _bank, morpher, _mutator, _led);
		_algo.set_toolkit(_toolkit);
		_algo.set_consistency(_checker);
		_algo.init();
		_algo.do_set_max_morph_time(2.0f);
		_algo.do_activate(true);
	}

	std::vector<float> values(mppi::ProgramSlot const& prog) const
	{
		std::vector<float> val_list;
		for (int index = 0; index < prog.get_nbr_param(); ++index)
		{
			val_list.push_back(prog.get_param(index));
		}
		return val_list;
	}
	std::vector<float> dsp_values() const
	{
		std::vector<float> val_list;
		for (int index = 0; index < NBR_VARNIX_PARAM; ++index)
		{
			val_list.push_back(_dsp.get_param_ref(index).get_norm_val());
		}
		return val_list;
	}
	// A key as the engine gives it: down, then the ticks that carry out its
	// mutation, up to the start of its morph.
	void press(int key, float velo)
	{
		_algo.do_send_key_down(key, velo);
		for (int tick = 0; tick < 100 && _algo.is_mutation_pending(); ++tick)
		{
			_algo.do_tick(64);
		}
	}
	bool finish_morph()
	{
		for (int pass = 0; pass < 10000 && _dsp.is_morphing(); ++pass)
		{
			_dsp.tick_morpher(16);
		}
		return !_dsp.is_morphing();
	}

	MorphDsp _dsp;
	mppi::BankManager _bank;
	mppi::PresetMutator<NBR_VARNIX_PARAM> _mutator;
	CheckerTrace _checker;
	VarnTrace _trace;
	MorpherTrace _morpher { _trace };
	LedTrace _led { _trace };
	mppi::VarnToolkit _toolkit;
	// On the heap, as the algorithm manager holds it: g++ 12 at -O2 and above
	// turns the virtual call in init() into "unreachable" when an algorithm
	// with virtual bases is a member used in its owner's constructor after an
	// out-of-line call on it, and the rig then crashes in Release builds.
	std::unique_ptr<mppi::VarnixMutate> _algo_uptr { std::make_unique<mppi::VarnixMutate>(NBR_VARNIX_PARAM) };
	mppi::VarnixMutate& _algo { *_algo_uptr };
};

TEST(VarnixMutateTest, KeyScenario)
{
	MutateRig rig;
	const std::vector<float> start = rig.dsp_values();
	EXPECT_EQ(rig.values(rig._algo.use_source()), start);
	EXPECT_EQ(rig.values(rig._algo.use_target()), start);

	struct Step
	{
		bool _down;
		int _key;
		float _velo;
		std::vector<std::string> _expected;
		int _held_key;
		int _nbr_checks;
	};
	const Step step_list[] =
	{
		{ true, 8, 1.0f, { "start dst 1.000" }, 8, 1 },
		{ false, 3, 0.0f, {}, 8, 1 },
		// Releasing the mutation key leaves the sound part-way.
		{ false, 8, 0.0f, { "stop" }, -1, 1 },
		{ false, 8, 0.0f, {}, -1, 1 },
		{ true, 0, 0.0f, { "start dst 2.000" }, 0, 2 },
		{ true, 9, 0.5f, { "start dst 1.500" }, 0, 2 },
		{ true, 11, 1.0f, { "start src 1.000" }, 0, 2 },
		{ true, 10, 1.0f, {}, 0, 2 },
		{ false, 0, 1.0f, { "stop" }, -1, 2 },
		// Keys outside the zone's twelve do nothing.
		{ true, 12, 1.0f, {}, -1, 2 },
		{ true, -1, 1.0f, {}, -1, 2 },
	};
	int step_index = 0;
	for (Step const& step : step_list)
	{
		if (step._down)
		{
			rig.press(step._key, step._velo);
		}
		else
		{
			rig._algo.do_send_key_up(step._key, step._velo);
		}
		EXPECT_EQ(rig._trace.take(), step._expected) << step_index;
		EXPECT_EQ(rig._algo.get_held_key(), step._held_key) << step_index;
		EXPECT_EQ(rig._checker._nbr_checks, step._nbr_checks) << step_index;
		++step_index;
	}
}

TEST(VarnixMutateTest, CaptureKeepsTheLastMutation)
{
	MutateRig rig;
	rig.press(5, 1.0f);
	const std::vector<float> mutation = rig.values(rig._algo.use_target());
	EXPECT_FLOAT_EQ(mutation[CHECKED_PARAM], CHECKED_VAL);

	for (int index = 0; index < NBR_VARNIX_PARAM; ++index)
	{
		rig._dsp.get_param_ref(index).set_norm_val(0.75f);
	}
	rig._algo.do_send_key_down(10, 1.0f);
	EXPECT_EQ(rig.values(rig._algo.use_source()), std::vector<float>(NBR_VARNIX_PARAM, 0.75f));
	EXPECT_EQ(rig.values(rig._algo.use_target()), mutation);
	rig._trace.take();
	rig._algo.do_send_key_down(11, 1.0f);
	EXPECT_EQ(rig._morpher._target.get_param(7), 0.75f);
}

TEST(VarnixMutateTest, MutationsAreReproducibleAndStartFromTheSource)
{
	MutateRig rig_a;
	MutateRig rig_b;
	const std::vector<float> src = rig_a.values(rig_a._algo.use_source());
	const int key_list[] = { 4, 4, 8, 0, 2 };
	std::vector<float> previous;
	for (int key : key_list)
	{
		rig_a.press(key, 1.0f);
		rig_b.press(key, 1.0f);
		const std::vector<float> dst = rig_a.values(rig_a._algo.use_target());
		EXPECT_EQ(dst, rig_b.values(rig_b._algo.use_target())) << key;
		EXPECT_NE(dst, previous) << key;
		previous = dst;

		// Each value moved at most by amount / 2 (the default rule's weight
		// is 2) from the source, never from the previous mutation.
		const float amount = mppi::VarnixMutate::compute_amount(key);
		int nbr_changed = 0;
		for (int index = 1; index < NBR_VARNIX_PARAM; ++index)
		{
			if (!is_stepped(index))
			{
				EXPECT_LE(std::fabs(dst[size_t(index)] - src[size_t(index)]), amount * 0.5f + 1e-6f) << key << " " << index;
			}
			nbr_changed += (dst[size_t(index)] != src[size_t(index)]) ? 1 : 0;
		}
		EXPECT_GT(nbr_changed, 0) << key;
	}
	EXPECT_EQ(rig_a.values(rig_a._algo.use_source()), src);
}

TEST(VarnixMutateTest, WeakKeysLeaveSteppedParametersAlone)
{
	struct Case
	{
		int _key;
		bool _stepped_change;
	};
	// The stepped rule's chance is 0 below an amount of about 0.24: keys 0
	// and 1 (1/9, 2/9) never change a stepped value; key 8 (amount 1) does.
	const Case case_arr[] = { { 0, false }, { 1, false }, { 8, true } };
	for (Case const& c : case_arr)
	{
		MutateRig rig;
		const std::vector<float> src = rig.values(rig._algo.use_source());
		rig.press(c._key, 1.0f);
		const std::vector<float> dst = rig.values(rig._algo.use_target());
		bool changed = false;
		for (int index = FIRST_STEPPED; index < FIRST_STEPPED + NBR_STEPPED; ++index)
		{
			changed = changed || dst[size_t(index)] != src[size_t(index)];
		}
		EXPECT_EQ(changed, c._stepped_change) << c._key;
	}
}

TEST(VarnixMutateTest, RandomizePresetNeitherMorphsNorHolds)
{
	MutateRig rig;
	mppi::ProgramSlot src = rig._algo.use_source();
	mppi::ProgramSlot dst;
	rig._algo.randomize_preset(dst, src, 1.0f);
	EXPECT_EQ(dst.get_nbr_param(), NBR_VARNIX_PARAM);
	EXPECT_NE(rig.values(dst), rig.values(src));
	EXPECT_FLOAT_EQ(dst.get_param(CHECKED_PARAM), CHECKED_VAL);
	EXPECT_TRUE(rig._trace.take().empty());
	EXPECT_EQ(rig._algo.get_held_key(), -1);
}

TEST(VarnixMutateTest, LeavingTheModeWithTheKeyHeldStopsTheMorph)
{
	MutateRig rig;
	rig.press(6, 1.0f);
	rig._trace.take();
	rig._algo.do_activate(false);
	EXPECT_EQ(rig._trace.take(), std::vector<std::string> { "stop" });
	EXPECT_EQ(rig._algo.get_held_key(), -1);
	rig._algo.do_activate(false);
	EXPECT_TRUE(rig._trace.take().empty());
}

TEST(VarnixMutateTest, SourceKeyReturnsExactlyToTheCapturedSound)
{
	MutateRig rig(true);
	const std::vector<float> saved = rig.dsp_values();
	rig.press(8, 1.0f);
	ASSERT_TRUE(rig.finish_morph());
	EXPECT_EQ(rig.dsp_values(), rig.values(rig._algo.use_target()));
	rig._algo.do_send_key_up(8, 1.0f);
	rig._algo.do_send_key_down(11, 1.0f);
	ASSERT_TRUE(rig.finish_morph());
	EXPECT_EQ(rig.dsp_values(), saved);
}

TEST(VarnixMutateTest, RestoreForgetsTheChecker)
{
	MutateRig rig;
	rig._algo.restore();
	rig._algo.set_toolkit(rig._toolkit);
	rig._algo.init();
	rig.press(2, 1.0f);
	EXPECT_EQ(rig._checker._nbr_checks, 0);
}

// The press itself only notes the key: the rules run a slice per tick that
// covers samples, the last one's tick checks the result and the next starts
// the morph, and the result is the one pass's, value for value.
TEST(VarnixMutateTest, a_mutation_spread_over_ticks_reaches_the_one_pass_result)
{
	const int key_list[] = { 0, 4, 8 };
	for (int key : key_list)
	{
		MutateRig rig;
		MutateRig ref;
		mppi::ProgramSlot one_pass;
		ref._algo.randomize_preset(one_pass, ref._algo.use_source(), mppi::VarnixMutate::compute_amount(key));

		rig._algo.do_send_key_down(key, 1.0f);
		EXPECT_TRUE(rig._trace.take().empty()) << key;
		EXPECT_EQ(rig._algo.get_held_key(), key);
		// The engine's extra ticks at events cover no samples: no slice.
		rig._algo.do_tick(0);
		rig._algo.do_tick(0);
		const int nbr_slices = (NBR_VARNIX_PARAM + mppi::VarnixMutate::MUT_SLICE - 1) / mppi::VarnixMutate::MUT_SLICE;
		for (int tick = 0; tick < nbr_slices; ++tick)
		{
			rig._algo.do_tick(64);
			EXPECT_TRUE(rig._trace.take().empty()) << key << " " << tick;
			// The last slice's tick checks too: the morph's only starts it.
			EXPECT_EQ(rig._checker._nbr_checks, (tick + 1 == nbr_slices) ? 1 : 0) << key << " " << tick;
		}
		rig._algo.do_tick(64);
		EXPECT_EQ(rig._trace.take(), std::vector<std::string> { "start dst 1.000" }) << key;
		EXPECT_EQ(rig._checker._nbr_checks, 1) << key;
		EXPECT_EQ(rig._checker._nbr_from_checks, ref._checker._nbr_from_checks) << key;
		EXPECT_FALSE(rig._algo.is_mutation_pending()) << key;
		EXPECT_EQ(rig.values(rig._algo.use_target()), rig.values(one_pass)) << key;
		rig._algo.do_tick(64);
		EXPECT_TRUE(rig._trace.take().empty()) << key;
	}
}

// Leaving the mode finds a pending mutation done and its morph started and
// stopped, as when the mutation was made at the press.
TEST(VarnixMutateTest, leaving_the_mode_during_a_pending_mutation_finishes_it_first)
{
	MutateRig rig;
	MutateRig ref;
	mppi::ProgramSlot one_pass;
	ref._algo.randomize_preset(one_pass, ref._algo.use_source(), mppi::VarnixMutate::compute_amount(4));

	rig._algo.do_send_key_down(4, 1.0f);
	rig._algo.do_tick(64);
	rig._algo.do_activate(false);
	EXPECT_EQ(rig._trace.take(), (std::vector<std::string> { "start dst 1.000", "stop" }));
	EXPECT_EQ(rig._checker._nbr_checks, 1);
	EXPECT_FALSE(rig._algo.is_mutation_pending());
	EXPECT_EQ(rig.values(rig._algo.use_target()), rig.values(one_pass));
	rig._algo.do_tick(64);
	EXPECT_TRUE(rig._trace.take().empty());
}

// A capture during a pending mutation takes the present sound at once and
// leaves the pending rules at their ticks, drawing from the source they
// started on: the programs end as those of the same keys with the capture
// after the earlier keys' work, and keys after the capture mutate the
// captured sound. A second capture meanwhile finishes the work first.
TEST(VarnixMutateTest, a_capture_during_a_pending_mutation_ends_in_the_programs_of_a_capture_after_it)
{
	// A key list: 0-8 mutation keys, 10 the capture; before each capture the
	// sound moves on.
	struct Case
	{
		const char* _what;
		std::vector<int> _key_list;
		// The capture leaves work pending.
		bool _pending_flag;
	};
	const Case case_arr[] =
	{
		{ "one key", { 4, 10 }, true },
		{ "a key after the capture", { 4, 10, 6 }, true },
		{ "keys waiting at the capture", { 4, 2, 10 }, true },
		{ "keys on both sides", { 4, 2, 10, 6, 1 }, true },
		{ "two captures", { 4, 10, 2, 10 }, false },
		{ "two captures, keys between", { 4, 10, 2, 10, 7 }, false },
	};
	auto move_sound = [] (MutateRig& r, int step)
	{
		for (int index = step; index < NBR_VARNIX_PARAM; index += 5)
		{
			r._dsp.get_param_ref(index).set_norm_val(0.05f + 0.09f * float((index + step) % 11));
		}
	};
	for (Case const& c : case_arr)
	{
		MutateRig rig;
		MutateRig ref;
		int nbr_captures = 0;
		bool pending_flag = false;
		for (int key : c._key_list)
		{
			if (key == 10)
			{
				++nbr_captures;
				move_sound(ref, nbr_captures);
				move_sound(rig, nbr_captures);
			}
			ref.press(key, 1.0f);
			rig._algo.do_send_key_down(key, 1.0f);
			rig._algo.do_tick(64);
			if (key == 10)
			{
				pending_flag = rig._algo.is_mutation_pending();
				EXPECT_EQ(rig.values(rig._algo.use_source()), rig.dsp_values()) << c._what;
			}
		}
		EXPECT_EQ(pending_flag, c._pending_flag) << c._what;
		for (int tick = 0; tick < 1000 && rig._algo.is_mutation_pending(); ++tick)
		{
			rig._algo.do_tick(64);
		}
		ASSERT_FALSE(rig._algo.is_mutation_pending()) << c._what;
		EXPECT_EQ(rig.values(rig._algo.use_source()), ref.values(ref._algo.use_source())) << c._what;
		EXPECT_EQ(rig.values(rig._algo.use_target()), ref.values(ref._algo.use_target())) << c._what;
		rig.press(3, 1.0f);
		ref.press(3, 1.0f);
		EXPECT_EQ(rig.values(rig._algo.use_target()), ref.values(ref._algo.use_target())) << c._what;
	}
}

// Mutation keys in turn while one is pending wait at the ticks, one slice a
// tick whatever the ticks' length, the earlier mutations' rules still
// drawing: only the last key's result is checked and morphed to, the
// program the same keys far apart end in, and later keys draw as after them.
TEST(VarnixMutateTest, keys_in_turn_during_a_pending_mutation_end_where_keys_far_apart_would)
{
	struct Case
	{
		const char* _what;
		std::vector<int> _key_list;
		// Ticks between two keys.
		int _gap;
		long _tick_len;
	};
	const std::vector<int> twenty_list = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1 };
	const Case case_arr[] =
	{
		{ "two keys at one tick", { 4, 2 }, 0, 64 },
		{ "two keys a tick apart", { 4, 2 }, 1, 64 },
		{ "the second late in the first's work", { 0, 8 }, 15, 64 },
		{ "the same key twice", { 5, 5 }, 3, 64 },
		{ "nine keys together", { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, 0, 64 },
		{ "nine keys in turn, short ticks", { 8, 7, 6, 5, 4, 3, 2, 1, 0 }, 2, 16 },
		{ "more keys than may wait", twenty_list, 0, 64 },
	};
	const int nbr_slices = (NBR_VARNIX_PARAM + mppi::VarnixMutate::MUT_SLICE - 1) / mppi::VarnixMutate::MUT_SLICE;
	for (Case const& c : case_arr)
	{
		MutateRig rig;
		MutateRig ref;
		for (int key : c._key_list)
		{
			ref.press(key, 1.0f);
		}
		const int nbr_keys = int(c._key_list.size());
		for (int k = 0; k < nbr_keys; ++k)
		{
			rig._algo.do_send_key_down(c._key_list[size_t(k)], 1.0f);
			rig._algo.do_tick(0);
			for (int tick = 0; tick < c._gap && k + 1 < nbr_keys; ++tick)
			{
				rig._algo.do_tick(c._tick_len);
			}
		}
		EXPECT_TRUE(rig._trace.take().empty()) << c._what;
		EXPECT_EQ(rig._checker._nbr_checks, 0) << c._what;
		EXPECT_EQ(rig._algo.get_held_key(), c._key_list.back()) << c._what;
		EXPECT_LE(rig._algo.get_nbr_queued(), mppi::VarnixMutate::MAX_QUEUED) << c._what;
		int nbr_ticks = 0;
		while (nbr_ticks < 1000 && rig._algo.is_mutation_pending())
		{
			rig._algo.do_tick(c._tick_len);
			++nbr_ticks;
			const std::vector<std::string> traced = rig._trace.take();
			if (rig._algo.is_mutation_pending())
			{
				EXPECT_TRUE(traced.empty()) << c._what << " " << nbr_ticks;
			}
			else
			{
				EXPECT_EQ(traced, std::vector<std::string> { "start dst 1.000" }) << c._what;
			}
		}
		// Keys beyond those that may wait had the oldest rules run at once.
		const int nbr_spread = std::min(nbr_keys, mppi::VarnixMutate::MAX_QUEUED + 1);
		EXPECT_EQ(nbr_ticks, nbr_spread * nbr_slices - c._gap * (nbr_keys - 1) + 1) << c._what;
		EXPECT_EQ(rig._checker._nbr_checks, 1) << c._what;
		EXPECT_EQ(rig.values(rig._algo.use_target()), ref.values(ref._algo.use_target())) << c._what;
		rig.press(3, 1.0f);
		ref.press(3, 1.0f);
		EXPECT_EQ(rig.values(rig._algo.use_target()), ref.values(ref._algo.use_target())) << c._what;
	}
}

// The source key during a pending mutation morphs to the source at once and
// the remorph key gives the pending morph its time; the mutation's rules go
// on at their ticks and its checked result stays the target either way.
TEST(VarnixMutateTest, source_and_remorph_keys_during_a_pending_mutation_leave_its_work_at_its_ticks)
{
	struct Case
	{
		const char* _what;
		std::function<void (mppi::VarnixMutate&)> _command;
		std::vector<std::string> _expected;
		std::vector<std::string> _end_expected;
		// The mutation key's release after the morph's start.
		std::vector<std::string> _release_expected;
	};
	const Case case_arr[] =
	{
		{ "source key", [] (mppi::VarnixMutate& a) { a.do_send_key_down(11, 1.0f); }, { "start src 1.000" }, {}, { "stop" } },
		{ "remorph key", [] (mppi::VarnixMutate& a) { a.do_send_key_down(9, 0.5f); }, {}, { "start dst 1.500" }, { "stop" } },
		{ "remorph key after the release",
			[] (mppi::VarnixMutate& a) { a.do_send_key_up(4, 0.0f); a.do_send_key_down(9, 0.5f); }, {}, { "start dst 1.500" }, {} },
	};
	for (Case const& c : case_arr)
	{
		MutateRig rig;
		MutateRig ref;
		mppi::ProgramSlot one_pass;
		ref._algo.randomize_preset(one_pass, ref._algo.use_source(), mppi::VarnixMutate::compute_amount(4));

		rig._algo.do_send_key_down(4, 1.0f);
		rig._algo.do_tick(64);
		c._command(rig._algo);
		EXPECT_EQ(rig._trace.take(), c._expected) << c._what;
		EXPECT_TRUE(rig._algo.is_mutation_pending()) << c._what;
		std::vector<std::string> traced;
		for (int tick = 0; tick < 100 && rig._algo.is_mutation_pending(); ++tick)
		{
			rig._algo.do_tick(64);
			const std::vector<std::string> tick_traced = rig._trace.take();
			traced.insert(traced.end(), tick_traced.begin(), tick_traced.end());
		}
		EXPECT_EQ(traced, c._end_expected) << c._what;
		EXPECT_EQ(rig._checker._nbr_checks, 1) << c._what;
		EXPECT_EQ(rig.values(rig._algo.use_target()), rig.values(one_pass)) << c._what;
		rig._algo.do_tick(64);
		rig._algo.do_send_key_up(4, 0.0f);
		EXPECT_EQ(rig._trace.take(), c._release_expected) << c._what;
	}
}

// A key released before its morph started leaves the rules at their ticks:
// the release itself costs nothing, the morph starts at the tick a held key's
// would and takes one step, as the morph of a key released within the tick
// of its press did. Another key or leaving the mode meanwhile stops it before
// any step.
TEST(VarnixMutateTest, a_key_released_before_its_morph_lets_it_take_one_step_at_its_tick)
{
	struct Case
	{
		const char* _what;
		// After the release, at the tick before the morph would start.
		std::function<void (mppi::VarnixMutate&)> _command;
		std::vector<std::string> _expected;
		std::vector<std::vector<std::string>> _tick_expected;
	};
	const Case case_arr[] =
	{
		{ "nothing", [] (mppi::VarnixMutate&) {}, {}, { { "start dst 1.000" }, { "stop" }, {} } },
		// The source morph is at once; the mutation still ends checked.
		{ "source key", [] (mppi::VarnixMutate& a) { a.do_send_key_down(11, 1.0f); }, { "start src 1.000" }, { {}, {} } },
		{ "mode left", [] (mppi::VarnixMutate& a) { a.do_activate(false); }, { "start dst 1.000", "stop" }, { {}, {} } },
	};
	const int nbr_slices = (NBR_VARNIX_PARAM + mppi::VarnixMutate::MUT_SLICE - 1) / mppi::VarnixMutate::MUT_SLICE;
	for (Case const& c : case_arr)
	{
		MutateRig rig;
		MutateRig ref;
		mppi::ProgramSlot one_pass;
		ref._algo.randomize_preset(one_pass, ref._algo.use_source(), mppi::VarnixMutate::compute_amount(4));

		rig._algo.do_send_key_down(4, 1.0f);
		rig._algo.do_tick(64);
		rig._algo.do_send_key_up(4, 0.0f);
		EXPECT_TRUE(rig._trace.take().empty()) << c._what;
		EXPECT_EQ(rig._algo.get_held_key(), -1) << c._what;
		EXPECT_TRUE(rig._algo.is_mutation_pending()) << c._what;
		for (int tick = 1; tick < nbr_slices; ++tick)
		{
			rig._algo.do_tick(64);
			EXPECT_TRUE(rig._trace.take().empty()) << c._what << " " << tick;
		}
		// Checked with its last slice; the morph is due.
		EXPECT_EQ(rig._checker._nbr_checks, 1) << c._what;
		c._command(rig._algo);
		EXPECT_EQ(rig._trace.take(), c._expected) << c._what;
		for (size_t tick = 0; tick < c._tick_expected.size(); ++tick)
		{
			rig._algo.do_tick(64);
			EXPECT_EQ(rig._trace.take(), c._tick_expected[tick]) << c._what << " " << tick;
		}
		EXPECT_EQ(rig._checker._nbr_checks, 1) << c._what;
		EXPECT_EQ(rig.values(rig._algo.use_target()), rig.values(one_pass)) << c._what;
	}
}

}  // namespace
