#include "synth/varnix/VarnixMutPartZoneSel.h"

#include "basic/Subset.h"
#include "mppi/host/BankManager.h"
#include "mppi/varnix/ParamMutatorDefault.h"
#include "mppi/host/PresetConsistencyInterface.h"
#include "mppi/varnix/PresetMutator.h"
#include "mppi/varnix/VarnToolkit.h"
#include "mppi/varnix/VarnixMutatePart.h"

#include "app/synth/support/VarnixDsp.h"
#include "lib/mppi/support/VarnTrace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using plx_test::LedTrace;
using plx_test::MorpherTrace;
using plx_test::VarnixDsp;
using plx_test::VarnTrace;

constexpr int NBR_MUTATE_PARAM = 1216;

typedef std::vector<std::pair<int, int>> RangeList;  // first, last (included)

RangeList active_ranges(basic::Subset& zone)
{
	RangeList range_list;
	for (zone.start(); zone.end(); zone.next())
	{
		const int index = int(zone.get_cur_pos());
		if (!range_list.empty() && range_list.back().second == index - 1)
		{
			range_list.back().second = index;
		}
		else
		{
			range_list.push_back({ index, index });
		}
	}
	return range_list;
}

TEST(VarnixMutPartZoneSelTest, PartsOfTheKeys)
{
	const RangeList part_arr[] =
	{
		{ { 1, 232 } },
		{ { 262, 318 } },
		{ { 319, 361 } },
		{ { 233, 261 }, { 390, 403 } },
		{ { 362, 389 }, { 406, 629 } },
		{ { 652, 792 } },
		{ { 793, 933 } },
		{ { 934, 1074 } },
		{ { 1075, 1215 } },
	};
	VarnixMutPartZoneSel zone_sel;
	basic::Subset zone;
	zone.set_nbr_elt(NBR_MUTATE_PARAM);
	for (int key = 0; key < 9; ++key)
	{
		zone_sel.get_zone(key, zone);
		EXPECT_EQ(active_ranges(zone), part_arr[key]) << key;
	}
	// Other keys leave the zone empty, after clearing it.
	for (int key : { 9, 10, 11, 12, -1 })
	{
		zone_sel.get_zone(4, zone);
		zone_sel.get_zone(key, zone);
		EXPECT_TRUE(active_ranges(zone).empty()) << key;
	}
	// A smaller zone gets the parts cut to its size.
	basic::Subset small;
	small.set_nbr_elt(700);
	zone_sel.get_zone(5, small);
	EXPECT_EQ(active_ranges(small), (RangeList { { 652, 699 } }));
	zone_sel.get_zone(6, small);
	EXPECT_TRUE(active_ranges(small).empty());
}

class CheckerCount : public mppi::PresetConsistencyInterface
{
public:
	int _nbr_checks = 0;
	// Checks told the source the mutation came from.
	int _nbr_from_checks = 0;

protected:
	void do_check_preset(mppi::ProgramSlot&) override { ++_nbr_checks; }
	void do_check_preset_from(mppi::ProgramSlot& prog, mppi::ProgramSlot const&) override
	{
		++_nbr_from_checks;
		do_check_preset(prog);
	}
};

// The synthesizer's parameter count with one default rule for all, the
// synthesizer's parts and the part mutation wired as the manager wires it.
class MutatePartRig
{
public:
	MutatePartRig()
	:	_dsp(NBR_MUTATE_PARAM, {})
	{
		for (int index = 0; index < NBR_MUTATE_PARAM; ++index)
		{
			_dsp.use_param(index).set_norm_val(0.25f + 0.5f * float(index % 3) / 2);
		}
		mppi::ParamMutatorList<NBR_MUTATE_PARAM>::MutatorSPtr rule_sptr(new mppi::ParamMutatorDefault);
		for (auto& slot : _mutator._mutator_list._mutator_arr)
		{
			slot = rule_sptr;
		}
		_morpher._name_fnc = [this] (mppi::ProgramSlot const& prog)
		{
			return (&prog == &_algo.use_source()) ? std::string("src") : (&prog == &_algo.use_target()) ? std::string("dst") : std::string("?");
		};
		_toolkit.init(_dsp, _bank, _morpher, _mutator, _led);
		_algo.set_toolkit(_toolkit);
		_algo.set_consistency(_checker);
		_algo.set_zone_selector(_zone_sel);
		_algo.init();
		_algo.do_set_max_morph_time(2.0f);
		_algo.do_activate(true);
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

	// The parameters whose target value differs from the source.
	RangeList changed() const
	{
		basic::Subset diff;
		diff.set_nbr_elt(NBR_MUTATE_PARAM);
		for (int index = 0; index < NBR_MUTATE_PARAM; ++index)
		{
			diff.set_elt(index, _algo.use_target().get_param(index) != _algo.use_source().get_param(index));
		}
		return active_ranges(diff);
	}
	std::vector<float> source() const
	{
		std::vector<float> val_list;
		for (int index = 0; index < NBR_MUTATE_PARAM; ++index)
		{
			val_list.push_back(_algo.use_source().get_param(index));
		}
		return val_list;
	}
	std::vector<float> target(int first, int last) const
	{
		std::vector<float> val_list;
		for (int index = first; index <= last; ++index)
		{
			val_list.push_back(_algo.use_target().get_param(index));
		}
		return val_list;
	}

	VarnixDsp _dsp;
	mppi::BankManager _bank;
	mppi::PresetMutator<NBR_MUTATE_PARAM> _mutator;
	CheckerCount _checker;
	VarnixMutPartZoneSel _zone_sel;
	VarnTrace _trace;
	MorpherTrace _morpher { _trace };
	LedTrace _led { _trace };
	mppi::VarnToolkit _toolkit;
	// On the heap, as the algorithm manager holds it: g++ 12 at -O2 and above
	// turns the virtual call in init() into "unreachable" when an algorithm
	// with virtual bases is a member used in its owner's constructor after an
	// out-of-line call on it, and the rig then crashes in Release builds.
	std::unique_ptr<mppi::VarnixMutatePart> _algo_uptr { std::make_unique<mppi::VarnixMutatePart>(NBR_MUTATE_PARAM) };
	mppi::VarnixMutatePart& _algo { *_algo_uptr };
};

// The changed ranges lie within the allowed ones.
bool within(RangeList const& changed, RangeList const& allowed)
{
	for (auto const& range : changed)
	{
		bool inside = false;
		for (auto const& part : allowed)
		{
			inside = inside || (range.first >= part.first && range.second <= part.second);
		}
		if (!inside)
		{
			return false;
		}
	}
	return true;
}

TEST(VarnixMutatePartTest, KeysCombinePartsUntilAResetKey)
{
	MutatePartRig rig;
	EXPECT_FALSE(rig._algo.is_reset_pending());
	EXPECT_TRUE(rig.changed().empty());

	rig.press(5, 1.0f);
	EXPECT_EQ(rig._trace.take(), std::vector<std::string> { "start dst 1.000" });
	EXPECT_TRUE(within(rig.changed(), { { 652, 792 } }));
	EXPECT_FALSE(rig.changed().empty());
	const std::vector<float> band1 = rig.target(652, 792);

	rig.press(6, 0.0f);
	EXPECT_EQ(rig._trace.take(), std::vector<std::string> { "start dst 2.000" });
	EXPECT_TRUE(within(rig.changed(), { { 652, 933 } }));
	EXPECT_EQ(rig.target(652, 792), band1);
	const std::vector<float> band2 = rig.target(793, 933);

	// The same key again replaces its part's mutation, keeps the others.
	rig.press(5, 1.0f);
	EXPECT_NE(rig.target(652, 792), band1);
	EXPECT_EQ(rig.target(793, 933), band2);
	EXPECT_EQ(rig._algo.get_zone_key(), 5);
	EXPECT_EQ(rig._checker._nbr_checks, 3);

	// Key 9 morphs to the result again; releases do nothing.
	rig._trace.take();
	rig.press(9, 1.0f);
	rig._algo.do_send_key_up(5, 1.0f);
	rig._algo.do_send_key_up(9, 1.0f);
	EXPECT_EQ(rig._trace.take(), std::vector<std::string> { "start dst 1.000" });

	// Key 11 morphs to the source; the next part starts from it again.
	rig.press(11, 1.0f);
	EXPECT_EQ(rig._trace.take(), std::vector<std::string> { "start src 1.000" });
	EXPECT_TRUE(rig._algo.is_reset_pending());
	rig.press(0, 1.0f);
	EXPECT_TRUE(within(rig.changed(), { { 1, 232 } }));
	EXPECT_FALSE(rig._algo.is_reset_pending());
}

TEST(VarnixMutatePartTest, CaptureKeyTakesThePresentSoundWithoutMorph)
{
	MutatePartRig rig;
	rig.press(1, 1.0f);
	rig._trace.take();
	rig._dsp.use_param(300).set_norm_val(0.9f);
	rig.press(10, 1.0f);
	EXPECT_TRUE(rig._trace.take().empty());
	EXPECT_FLOAT_EQ(rig._algo.use_source().get_param(300), 0.9f);
	EXPECT_TRUE(rig._algo.is_reset_pending());
	rig.press(2, 1.0f);
	EXPECT_TRUE(within(rig.changed(), { { 319, 361 } }));
}

TEST(VarnixMutatePartTest, ParametersOutsideEveryPartNeverChange)
{
	MutatePartRig rig;
	for (int pass = 0; pass < 3; ++pass)
	{
		for (int key = 0; key < 9; ++key)
		{
			rig.press(key, 1.0f);
		}
	}
	const RangeList changed = rig.changed();
	EXPECT_TRUE(within(changed, { { 1, 403 }, { 406, 629 }, { 652, 1215 } }));
	EXPECT_GT(changed.size(), 9u);
}

TEST(VarnixMutatePartTest, SameKeysGiveTheSameProgramsFromFreshRules)
{
	MutatePartRig rig_a;
	MutatePartRig rig_b;
	for (int key : { 4, 7, 4, 11, 3, 8 })
	{
		rig_a.press(key, 1.0f);
		rig_b.press(key, 1.0f);
		EXPECT_EQ(rig_a.target(0, NBR_MUTATE_PARAM - 1), rig_b.target(0, NBR_MUTATE_PARAM - 1)) << key;
	}
}

TEST(VarnixMutatePartTest, DemutationReturnsThePartToTheSource)
{
	MutatePartRig rig;
	rig.press(3, 1.0f);
	rig.press(7, 1.0f);
	rig._algo.part_demutation(3);
	EXPECT_TRUE(within(rig.changed(), { { 934, 1074 } }));
	EXPECT_FALSE(rig.changed().empty());
}

TEST(VarnixMutatePartTest, RestoreForgetsCheckerAndSelector)
{
	MutatePartRig rig;
	rig.press(6, 1.0f);
	rig.press(11, 1.0f);
	rig._checker._nbr_checks = 0;
	rig._algo.restore();
	rig._algo.set_toolkit(rig._toolkit);
	rig._algo.init();
	rig.press(6, 1.0f);
	EXPECT_EQ(rig._checker._nbr_checks, 0);
	EXPECT_TRUE(rig.changed().empty());
}

// The press itself only notes the key: the rules run a slice of the part per
// tick that covers samples, then a tick checks the result and starts the
// morph, and the result is the one pass's, value for value.
TEST(VarnixMutatePartTest, a_part_mutation_spread_over_ticks_reaches_the_one_pass_result)
{
	for (int key : { 0, 5, 8 })
	{
		MutatePartRig rig;
		MutatePartRig ref;
		ref._algo.part_mutation(key, mppi::VarnixMutatePart::PART_AMOUNT);

		rig._algo.do_send_key_down(key, 1.0f);
		EXPECT_TRUE(rig._trace.take().empty()) << key;
		// The engine's extra ticks at events cover no samples: no slice.
		rig._algo.do_tick(0);
		rig._algo.do_tick(0);
		basic::Subset part;
		part.set_nbr_elt(NBR_MUTATE_PARAM);
		rig._zone_sel.get_zone(key, part);
		int nbr_part = 0;
		for (part.start(); part.end(); part.next())
		{
			++nbr_part;
		}
		EXPECT_GT(nbr_part, 0) << key;
		const int nbr_slices = (nbr_part + mppi::VarnixMutatePart::MUT_SLICE - 1) / mppi::VarnixMutatePart::MUT_SLICE;
		for (int tick = 0; tick < nbr_slices; ++tick)
		{
			rig._algo.do_tick(64);
			EXPECT_TRUE(rig._trace.take().empty()) << key << " " << tick;
			EXPECT_EQ(rig._checker._nbr_checks, 0) << key << " " << tick;
		}
		rig._algo.do_tick(64);
		EXPECT_EQ(rig._trace.take(), std::vector<std::string> { "start dst 1.000" }) << key;
		EXPECT_EQ(rig._checker._nbr_checks, 1) << key;
		EXPECT_EQ(rig._checker._nbr_from_checks, ref._checker._nbr_from_checks) << key;
		EXPECT_EQ(rig.target(0, NBR_MUTATE_PARAM - 1), ref.target(0, NBR_MUTATE_PARAM - 1)) << key;
	}
}

// Part keys in turn while one is pending wait at the ticks: each part is
// mutated and checked in key order, one slice or check a tick whatever the
// ticks' length, and only the last result is morphed to, the program the
// same keys far apart end in; the remorph key gives that morph its time.
TEST(VarnixMutatePartTest, part_keys_in_turn_during_a_pending_mutation_end_where_keys_far_apart_would)
{
	struct Case
	{
		const char* _what;
		std::vector<int> _key_list;
		// Ticks between two keys.
		int _gap;
		long _tick_len;
		std::vector<std::string> _end_expected;
	};
	const Case case_arr[] =
	{
		{ "two parts at one tick", { 5, 2 }, 0, 64, { "start dst 1.000" } },
		{ "two parts a tick apart", { 0, 8 }, 1, 64, { "start dst 1.000" } },
		{ "the same part twice", { 3, 3 }, 1, 16, { "start dst 1.000" } },
		{ "nine parts together", { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, 0, 64, { "start dst 1.000" } },
		{ "a part, then the remorph key", { 5, 9 }, 1, 64, { "start dst 2.000" } },
	};
	for (Case const& c : case_arr)
	{
		MutatePartRig rig;
		MutatePartRig ref;
		int nbr_ticks_due = 1;
		for (int key : c._key_list)
		{
			// Far apart, the remorph key is velocity 0 as in the rig below.
			ref.press(key, (key == mppi::VarnixMutatePart::KEY_REMORPH) ? 0.0f : 1.0f);
			if (key < mppi::VarnixMutatePart::KEY_REMORPH)
			{
				basic::Subset part;
				part.set_nbr_elt(NBR_MUTATE_PARAM);
				rig._zone_sel.get_zone(key, part);
				int nbr_part = 0;
				for (part.start(); part.end(); part.next())
				{
					++nbr_part;
				}
				nbr_ticks_due += (nbr_part + mppi::VarnixMutatePart::MUT_SLICE - 1) / mppi::VarnixMutatePart::MUT_SLICE + 1;
			}
		}
		// The last part's check and the morph share one tick.
		nbr_ticks_due -= 1;
		const int nbr_keys = int(c._key_list.size());
		for (int k = 0; k < nbr_keys; ++k)
		{
			const int key = c._key_list[size_t(k)];
			rig._algo.do_send_key_down(key, (key == mppi::VarnixMutatePart::KEY_REMORPH) ? 0.0f : 1.0f);
			rig._algo.do_tick(0);
			for (int tick = 0; tick < c._gap && k + 1 < nbr_keys; ++tick)
			{
				rig._algo.do_tick(c._tick_len);
				--nbr_ticks_due;
			}
		}
		EXPECT_TRUE(rig._trace.take().empty()) << c._what;
		int nbr_ticks = 0;
		while (nbr_ticks < 1000 && rig._algo.is_mutation_pending())
		{
			rig._algo.do_tick(c._tick_len);
			++nbr_ticks;
			const std::vector<std::string> traced = rig._trace.take();
			EXPECT_EQ(traced, rig._algo.is_mutation_pending() ? std::vector<std::string> {} : c._end_expected) << c._what << " " << nbr_ticks;
		}
		EXPECT_EQ(nbr_ticks, nbr_ticks_due) << c._what;
		EXPECT_EQ(rig._checker._nbr_from_checks, ref._checker._nbr_from_checks) << c._what;
		EXPECT_EQ(rig.target(0, NBR_MUTATE_PARAM - 1), ref.target(0, NBR_MUTATE_PARAM - 1)) << c._what;
		rig.press(4, 1.0f);
		ref.press(4, 1.0f);
		EXPECT_EQ(rig.target(0, NBR_MUTATE_PARAM - 1), ref.target(0, NBR_MUTATE_PARAM - 1)) << c._what;
	}
}

// Capturing or the source key during pending parts acts at once and leaves
// the parts at their ticks, on the source they started from; the first part
// key after it starts over from the source: the programs, and the program
// last morphed to, end as with those keys after the pending work. A second
// such key meanwhile finishes the pending work first.
TEST(VarnixMutatePartTest, capture_and_source_keys_during_pending_parts_end_as_after_them)
{
	constexpr int CAPTURE = mppi::VarnixMutatePart::KEY_CAPTURE;
	constexpr int SOURCE = mppi::VarnixMutatePart::KEY_SOURCE;
	constexpr int REMORPH = mppi::VarnixMutatePart::KEY_REMORPH;
	struct Case
	{
		const char* _what;
		std::vector<int> _key_list;
		// The first capture or source key leaves parts pending.
		bool _pending_flag;
	};
	const Case case_arr[] =
	{
		{ "capture", { 5, CAPTURE }, true },
		{ "capture, two parts waiting", { 5, 2, 0, CAPTURE }, true },
		{ "capture, then parts", { 5, 2, CAPTURE, 6, 3 }, true },
		{ "source key", { 5, 2, SOURCE }, true },
		{ "source key, then a part", { 5, SOURCE, 6 }, true },
		{ "source key, then remorph", { 5, 2, SOURCE, REMORPH }, true },
		{ "capture, then the source key", { 5, CAPTURE, 6, SOURCE }, true },
		{ "two captures, parts between", { 5, CAPTURE, 2, CAPTURE, 7 }, true },
	};
	auto move_sound = [] (MutatePartRig& r, int step)
	{
		for (int index = step; index < NBR_MUTATE_PARAM; index += 3)
		{
			r._dsp.use_param(index).set_norm_val(0.1f + 0.07f * float((index + step) % 12));
		}
	};
	for (Case const& c : case_arr)
	{
		MutatePartRig rig;
		MutatePartRig ref;
		int nbr_captures = 0;
		bool first_flag = true;
		for (int key : c._key_list)
		{
			if (key == CAPTURE)
			{
				++nbr_captures;
				move_sound(ref, nbr_captures);
				move_sound(rig, nbr_captures);
			}
			ref.press(key, 1.0f);
			rig._algo.do_send_key_down(key, 1.0f);
			if ((key == CAPTURE || key == SOURCE) && first_flag)
			{
				first_flag = false;
				EXPECT_EQ(rig._algo.is_mutation_pending(), c._pending_flag) << c._what;
			}
			rig._algo.do_tick(64);
		}
		for (int tick = 0; tick < 1000 && rig._algo.is_mutation_pending(); ++tick)
		{
			rig._algo.do_tick(64);
		}
		ASSERT_FALSE(rig._algo.is_mutation_pending()) << c._what;
		EXPECT_EQ(rig._algo.is_reset_pending(), ref._algo.is_reset_pending()) << c._what;
		EXPECT_EQ(rig.source(), ref.source()) << c._what;
		EXPECT_EQ(rig.target(0, NBR_MUTATE_PARAM - 1), ref.target(0, NBR_MUTATE_PARAM - 1)) << c._what;
		const std::vector<std::string> rig_trace = rig._trace.take();
		const std::vector<std::string> ref_trace = ref._trace.take();
		ASSERT_FALSE(ref_trace.empty()) << c._what;
		ASSERT_FALSE(rig_trace.empty()) << c._what;
		EXPECT_EQ(rig_trace.back().substr(0, 9), ref_trace.back().substr(0, 9)) << c._what;
		rig.press(4, 1.0f);
		ref.press(4, 1.0f);
		EXPECT_EQ(rig.target(0, NBR_MUTATE_PARAM - 1), ref.target(0, NBR_MUTATE_PARAM - 1)) << c._what;
	}
}

}  // namespace
