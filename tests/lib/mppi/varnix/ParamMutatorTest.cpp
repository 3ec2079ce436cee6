/*
 * Checks the rules that mutate single parameter values, and the preset mutator that applies one
 * rule per parameter to a whole program. Each rule owns a generator with a fixed start, so its
 * outputs can be listed as constants and replayed. A mutation first draws to decide whether the
 * value changes at all, then draws again for the new value; what a rule gives therefore depends on
 * how many draws came before. The notch rules are also compared, draw for draw, with a plain
 * version written out here, so that a faster search or a reordered draw shows up.
 */
#include "mppi/varnix/ParamMutatorAdsrAmp.h"
#include "mppi/varnix/ParamMutatorAdsrTime.h"
#include "mppi/varnix/ParamMutatorDefault.h"
#include "mppi/varnix/ParamMutatorDefaultInt.h"
#include "mppi/varnix/ParamMutatorLfoAmp.h"
#include "mppi/varnix/ParamMutatorLfoPer.h"
#include "mppi/varnix/PresetMutator.h"
#include "mppi/host/ProgramSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{

typedef mppi::ParamMutatorLfoPer<mppi::TimeUnit::BasicUnitType_BEAT> LfoPer;
typedef mppi::ParamMutatorAdsrTime<mppi::TimeUnit::BasicUnitType_BEAT> AdsrTime;

// The first draws of a fresh rule: r1 = 0.51387, r2 = 0.17574, r3 = 0.30865,
// r4 = 0.53453, r5 = 0.94763, r6 = 0.17174.
TEST(ParamMutatorTest, GeneratorStartsAtOneForEveryRule)
{
	// Two rules drawn in turn go through the same states, so neither advances the other's
	// generator. A draw is the state over 2^31: 1103527590 / 2147483648 = 0.51387.
	mppi::ParamMutatorDefault a;
	mppi::ParamMutatorLfoAmp b;
	const uint64_t state_arr[] = { 1103527590, 377401575, 662824084 };
	const float r_arr[] = { 0.51387f, 0.17574f, 0.30865f };
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_NEAR(r_arr[i], a.draw(), 1e-5f);
		EXPECT_EQ(state_arr[i], a.get_state());
		b.draw();
		EXPECT_EQ(state_arr[i], b.get_state());
	}
	// Seeding with 1 brings back the starting position, so the next draw is r1 again.
	b.set_seed(1);
	EXPECT_EQ(1u, b.get_state());
	EXPECT_NEAR(0.51387f, b.draw(), 1e-5f);
}

// Output of each rule for a value, an amount and the generator's position.
TEST(ParamMutatorTest, RuleOutputs)
{
	struct Case
	{
		const char* _label;
		std::unique_ptr<mppi::ParamMutatorBase> _rule;
		// Draws thrown away before the call. They choose which draw makes the decision: at amount
		// 1 the notch rules change a value only for a draw up to 0.5, so r1 = 0.51387 would leave
		// it alone, while r2 and r6 let it change.
		int _skip;
		float _val;
		float _amount;
		float _result;
	};
	auto lfo_amp = [] (float proba)
	{
		auto rule = std::make_unique<mppi::ParamMutatorLfoAmp>();
		rule->set_mutation_proba(proba);
		return rule;
	};
	auto adsr_amp = [] (float proba)
	{
		auto rule = std::make_unique<mppi::ParamMutatorAdsrAmp>();
		rule->set_mutation_proba(proba);
		return rule;
	};
	// Not const, because mutating advances the rule each row owns. In the second row the threshold
	// is 0.7 x 0.7 = 0.49, just under r1, so the value stays. The LFO amount moves by the square
	// of 2 x r2 - 1, downwards here: 0.5 - 0.42058 = 0.0794. The envelope amount moves by half of
	// that, to 0.2897.
	Case case_arr[] =
	{
		{ "default", std::make_unique<mppi::ParamMutatorDefault>(), 0, 0.5f, 1.0f, 0.175741f },
		{ "default, r1 above a x 0.7", std::make_unique<mppi::ParamMutatorDefault>(), 0, 0.5f, 0.7f, 0.5f },
		{ "stepped, r1 above 0.5", std::make_unique<mppi::ParamMutatorDefaultInt>(), 0, 0.5f, 1.0f, 0.5f },
		{ "stepped", std::make_unique<mppi::ParamMutatorDefaultInt>(), 1, 0.5f, 1.0f, 0.117303f },
		{ "LFO amount", lfo_amp(2.0f), 0, 0.5f, 1.0f, 0.079415f },
		{ "LFO amount below 0", lfo_amp(2.0f), 0, 0.3f, 1.0f, 0.0f },
		{ "LFO amount near 0", lfo_amp(2.0f), 0, 0.4207f, 1.0f, 0.0f },
		{ "LFO amount above 0.1", lfo_amp(1.5f), 0, 0.5f, 1.0f, 0.079415f },
		{ "LFO amount below 0.1 halved", lfo_amp(1.5f), 0, 0.05f, 1.0f, 0.05f },
		{ "envelope amount near none", adsr_amp(4.0f), 0, 0.5f, 1.0f, 0.289707f },
		{ "envelope amount snaps to none", adsr_amp(2.0f), 0, 0.7104f, 1.0f, 0.5f },
		{ "envelope amount shrinks", adsr_amp(2.0f), 3, 0.25f, 1.0f, 0.545445f },
		{ "LFO period 1/64 down", std::make_unique<LfoPer>(), 1, 0.0f, 1.0f, 0.0f },
		{ "LFO period 256 up", std::make_unique<LfoPer>(), 5, 1.0f, 1.0f, 1.0f },
		{ "envelope time 256 up", std::make_unique<AdsrTime>(), 5, 1.0f, 1.0f, 1.0f },
	};
	for (Case& c : case_arr)
	{
		for (int i = 0; i < c._skip; ++i)
		{
			c._rule->draw();
		}
		EXPECT_NEAR(c._result, c._rule->mutate(c._val, c._amount), 2e-5f) << c._label;
	}
}

TEST(ParamMutatorTest, AmountZeroChangesNothing)
{
	mppi::ParamMutatorDefault def;
	mppi::ParamMutatorDefaultInt def_int;
	LfoPer lfo_per;
	AdsrTime adsr_time;
	mppi::ParamMutatorInterface* rule_arr[] = { &def, &def_int, &lfo_per, &adsr_time };
	for (mppi::ParamMutatorInterface* rule : rule_arr)
	{
		for (int i = 0; i < 1000; ++i)
		{
			const float v = float(i) / 999.0f;
			// Exact equality holds only if an unchanged value is handed back as it came. A trip
			// through beats and back could alter its last bits.
			EXPECT_EQ(v, rule->mutate(v, 0.0f));
		}
	}
}

TEST(ParamMutatorTest, DefaultStaysWithinWeightAndRange)
{
	mppi::ParamMutatorDefault rule;
	rule.set_weight(3.0f);
	rule.set_mutation_probability(0.4f);
	rule.set_min_max(0.2f, 0.8f);
	std::mt19937 rnd(7);
	std::uniform_real_distribution<float> dist(0.2f, 0.8f);
	int nbr_changed = 0;
	for (int i = 0; i < 4000; ++i)
	{
		const float v = dist(rnd);
		const float n = rule.mutate(v, 1.0f);
		EXPECT_GE(n, 0.2f);
		EXPECT_LE(n, 0.8f);
		// A weight of 3 limits the move to 1/3 either way at amount 1; the small extra allows for
		// float rounding.
		EXPECT_LE(std::fabs(n - v), 1.0f / 3.0f + 1e-6f);
		nbr_changed += (n != v) ? 1 : 0;
	}
	// The spread of such a rate over 4000 trials is about 0.008, so 0.03 leaves nearly four times
	// that.
	EXPECT_NEAR(0.4, nbr_changed / 4000.0, 0.03);
}

TEST(ParamMutatorTest, SteppedParametersNeedALargeAmount)
{
	EXPECT_FLOAT_EQ(0.5f, mppi::ParamMutatorDefaultInt::compute_threshold(1.0f));
	// The threshold crosses 0 between the amounts 0.239 and 0.24. Below that no draw can pass,
	// which is why amount 0.2 never changes the value in the loop.
	EXPECT_LE(mppi::ParamMutatorDefaultInt::compute_threshold(0.2f), 0.0f);
	EXPECT_LE(mppi::ParamMutatorDefaultInt::compute_threshold(0.239f), 0.0f);
	EXPECT_GT(mppi::ParamMutatorDefaultInt::compute_threshold(0.24f), 0.0f);
	mppi::ParamMutatorDefaultInt rule;
	int nbr_changed = 0;
	for (int i = 0; i < 4000; ++i)
	{
		EXPECT_EQ(0.25f, rule.mutate(0.25f, 0.2f));
		// The same rule at full amount, threshold 0.5. Both calls of a round use one generator, so
		// the amount 0.2 calls also decide which draws this one sees.
		nbr_changed += (rule.mutate(0.25f, 1.0f) != 0.25f) ? 1 : 0;
	}
	EXPECT_NEAR(0.5, nbr_changed / 4000.0, 0.03);
}

TEST(ParamMutatorTest, NotchRulesLandOnTheirNotches)
{
	EXPECT_EQ(17, mppi::ParamMutatorBase::find_nearest_notch(3.5, LfoPer::_lfo_per_notch_list, LfoPer::NBR_NOTCHES));
	EXPECT_EQ(1.0 / 92, AdsrTime::_adsr_time_notch_list[3]);
	LfoPer lfo_per;
	AdsrTime adsr_time;
	std::mt19937 rnd(3);
	std::uniform_real_distribution<float> dist(0.0f, 1.0f);
	for (int i = 0; i < 3000; ++i)
	{
		const float v = dist(rnd);
		const float a = dist(rnd);
		const float n_per = lfo_per.mutate(v, a);
		const float n_time = adsr_time.mutate(v, a);
		for (const float n : { n_per, n_time })
		{
			EXPECT_GE(n, 0.0f);
			EXPECT_LE(n, 1.0f);
		}
		// Only a changed value has to sit on a notch; an unchanged one may lie anywhere. The
		// tolerance is relative to the time because the notches reach from small fractions of a
		// beat to hundreds of beats.
		if (n_per != v)
		{
			const double t = LfoPer::conv_n_to_beats(n_per);
			const int k = mppi::ParamMutatorBase::find_nearest_notch(t, LfoPer::_lfo_per_notch_list, LfoPer::NBR_NOTCHES);
			EXPECT_NEAR(LfoPer::_lfo_per_notch_list[k], t, t * 1e-5);
		}
		if (n_time != v)
		{
			const double t = AdsrTime::conv_n_to_beats(n_time);
			const int k = mppi::ParamMutatorBase::find_nearest_notch(t, AdsrTime::_adsr_time_notch_list, AdsrTime::NBR_NOTCHES);
			EXPECT_NEAR(AdsrTime::_adsr_time_notch_list[k], t, t * 1e-4);
		}
	}
}

// The nearest notch as a walk from the start finds it: the first whose
// distance is strictly smaller than every earlier one's.
int walk_nearest_notch(double val, const double notch_arr[], int nbr)
{
	// Starting from 0 also settles the odd inputs: with NaN each comparison is false, and with an
	// infinite value the distances are equal, so the answer stays 0.
	int best = 0;
	for (int i = 1; i < nbr; ++i)
	{
		if (std::fabs(val - notch_arr[i]) < std::fabs(val - notch_arr[best]))
		{
			best = i;
		}
	}
	return best;
}

TEST(ParamMutatorTest, nearest_notch_is_the_one_a_walk_from_the_start_finds)
{
	struct List
	{
		const double* _arr;
		int _nbr;
	};
	const double short_arr[] = { 1, 2, 3 };
	const List list_arr[] = {
		{ LfoPer::_lfo_per_notch_list, LfoPer::NBR_NOTCHES },
		{ AdsrTime::_adsr_time_notch_list, AdsrTime::NBR_NOTCHES },
		// Far past its end every distance rounds alike.
		{ short_arr, 3 }
	};
	std::mt19937 rnd(11);
	for (List const& list : list_arr)
	{
		std::vector<double> val_arr = {
			-1.0, 0.0, 1e-9, 300.0, 1e20, 1e308,
			INFINITY, -INFINITY, NAN
		};
		for (int i = 0; i < list._nbr; ++i)
		{
			const double n = list._arr[i];
			// The notch itself and its closest doubles on either side.
			val_arr.insert(val_arr.end(), { n, std::nextafter(n, 0.0), std::nextafter(n, INFINITY) });
			if (i + 1 < list._nbr)
			{
				// Halfway counts as nearest to the lower one.
				val_arr.push_back((n + list._arr[i + 1]) / 2);
			}
		}
		// Reaches a tenth past the last notch, to cover values beyond the list as well.
		std::uniform_real_distribution<double> dist(0.0, list._arr[list._nbr - 1] * 1.1);
		for (int i = 0; i < 2000; ++i)
		{
			val_arr.push_back(dist(rnd));
		}
		for (const double v : val_arr)
		{
			EXPECT_EQ(walk_nearest_notch(v, list._arr, list._nbr), mppi::ParamMutatorBase::find_nearest_notch(v, list._arr, list._nbr))
				<< "value " << v << ", list of " << list._nbr;
		}
	}
}

// A notch rule as written out: the decision draw, then the plain value,
// the walk to the nearest notch and the step's draw.
template <class R>
float mutate_as_written(mppi::ParamMutatorBase& gen, float v, float a, const double notch_arr[], int nbr)
{
	// The second draw is made only when this one passes, so each call uses one draw or two. A rule
	// that drew at another time would lose step with gen from then on.
	if (gen.draw() > a * 0.5f)
	{
		return v;
	}
	const int k = walk_nearest_notch(R::conv_n_to_beats(v), notch_arr, nbr);
	// The reach in notches grows with the amount: 0.5 on a list of 3 gives ceil(1.5) = 2. It is
	// limited to the list's length before the conversion to int.
	const float spread = std::ceil(a * float(nbr));
	const int m = (spread > 0.0f) ? int(std::fmin(spread, float(nbr))) : 0;
	// Rounds the draw to a step from -m to m. With m = 2 and a draw of 0.30865, floor(1.23 + 0.5)
	// = 1, less 2 is one notch down. The clamp holds steps past either end at the first or last
	// notch.
	const int kk = std::clamp(k + int(std::floor(double(gen.draw()) * double(2 * m) + 0.5)) - m, 0, nbr - 1);
	return R::conv_beats_to_n(notch_arr[kk]);
}

TEST(ParamMutatorTest, notch_rules_give_draw_for_draw_what_the_rule_as_written_gives)
{
	LfoPer lfo_per;
	AdsrTime adsr_time;
	// Used only as generators; each follows one of the two rules.
	mppi::ParamMutatorDefault lfo_gen;
	mppi::ParamMutatorDefault adsr_gen;
	std::mt19937 rnd(5);
	std::uniform_real_distribution<float> dist(0.0f, 1.0f);
	for (int i = 0; i < 20000; ++i)
	{
		// Every seventh value is exactly 0, 0.5 or 1, and every fifth amount exactly 1, so the
		// ends of both ranges are met for certain.
		const float v = (i % 7 == 0) ? float(i % 3) / 2.0f : dist(rnd);
		const float a = (i % 5 == 0) ? 1.0f : dist(rnd);
		ASSERT_EQ(mutate_as_written<LfoPer>(lfo_gen, v, a, LfoPer::_lfo_per_notch_list, LfoPer::NBR_NOTCHES), lfo_per.mutate(v, a))
			<< "value " << v << ", amount " << a;
		ASSERT_EQ(mutate_as_written<AdsrTime>(adsr_gen, v, a, AdsrTime::_adsr_time_notch_list, AdsrTime::NBR_NOTCHES), adsr_time.mutate(v, a))
			<< "value " << v << ", amount " << a;
		// Comparing the states catches a missing or extra draw at once, even where the two results
		// happen to agree. An assert stops there, as later rounds would only repeat the failure.
		ASSERT_EQ(lfo_gen.get_state(), lfo_per.get_state());
		ASSERT_EQ(adsr_gen.get_state(), adsr_time.get_state());
	}
}

TEST(PresetMutatorTest, RangedFormTouchesOnlyItsRange)
{
	mppi::PresetMutator<1216> mutator;
	basic::SharedPtr<mppi::ParamMutatorInterface> rule(new mppi::ParamMutatorDefault);
	for (auto& slot : mutator._mutator_list._mutator_arr)
	{
		slot = rule;
	}
	// One reference for each of the 1216 slots and one for the local pointer.
	EXPECT_EQ(1217, rule.get_count());
	mppi::ProgramSlot src;
	mppi::ProgramSlot dst;
	src.set_nbr_param(1216);
	dst.set_nbr_param(1216);
	for (int i = 0; i < 1216; ++i)
	{
		src.set_param(i, 0.5f);
		// 7 lies outside 0 to 1, so a parameter the mutator did not touch can be told from one it
		// wrote.
		dst.set_param(i, 7.0f);
	}
	// First index 1 and count 232, which makes 1 to 232 the mutated parameters.
	mutator.mutate(dst, src, 1.0f, 1, 232);
	int nbr_changed = 0;
	for (int i = 0; i < 1216; ++i)
	{
		if (i >= 1 && i <= 232)
		{
			EXPECT_GE(dst.get_param(i), 0.0f);
			EXPECT_LE(dst.get_param(i), 1.0f);
			nbr_changed += (dst.get_param(i) != 0.5f) ? 1 : 0;
		}
		else
		{
			EXPECT_EQ(7.0f, dst.get_param(i)) << i;
		}
	}
	EXPECT_GT(nbr_changed, 100);

	// Counts of 0 or less, and programs shorter than the range.
	mppi::ProgramSlot short_prog;
	short_prog.set_nbr_param(10);
	// A count that is not positive writes nothing: parameter 0 lies outside the first range and
	// must still hold 7.
	mutator.mutate(dst, src, 1.0f, 0, 0);
	mutator.mutate(dst, src, 1.0f, 5, -3);
	EXPECT_EQ(7.0f, dst.get_param(0));
	// Once the destination and once the source is the short one. Parameter 240 is past the
	// source's ten, so it keeps its 7, and the short program does not grow.
	mutator.mutate(short_prog, src, 1.0f);
	mutator.mutate(dst, short_prog, 1.0f);
	EXPECT_EQ(7.0f, dst.get_param(240));
	EXPECT_EQ(10, short_prog.get_nbr_param());
}

TEST(PresetMutatorTest, SameCallsGiveTheSameProgram)
{
	auto run = []
	{
		mppi::PresetMutator<1216> mutator;
		basic::SharedPtr<mppi::ParamMutatorInterface> def(new mppi::ParamMutatorDefault);
		basic::SharedPtr<mppi::ParamMutatorInterface> per(new LfoPer);
		for (int i = 0; i < 1216; ++i)
		{
			// Two rules shared by many slots, so what a parameter gets depends on the draws made
			// for the others before it.
			mutator._mutator_list._mutator_arr[size_t(i)] = (i % 3 == 0) ? per : def;
		}
		mppi::ProgramSlot src;
		src.set_nbr_param(1216);
		for (int i = 0; i < 1216; ++i)
		{
			src.set_param(i, float(i % 100) / 100.0f);
		}
		mppi::ProgramSlot dst = src;
		mutator.mutate(dst, src, 0.8f);
		// In place, with source and destination the same program; the generators go on from where
		// the first call left them.
		mutator.mutate(dst, dst, 0.8f);
		return dst;
	};
	mppi::ProgramSlot a = run();
	mppi::ProgramSlot b = run();
	for (int i = 0; i < 1216; ++i)
	{
		EXPECT_EQ(a.get_param(i), b.get_param(i));
	}
}

}  // namespace
