/*
 * Checks the rules that pick random new values for parameters. A rule takes a normalized value and
 * an amount, decides with a draw from its own generator whether to change the value, and then
 * draws again to choose the result. The tests compare results from known draws, collect the values
 * reached over many calls, and replay two rules draw for draw against a plain version written
 * here. Since the generators are deterministic, an extra or missing call to draw or mutate shifts
 * the later results.
 */
#include "synth/params/ParamMutatorDelayTime.h"
#include "synth/params/ParamMutatorP2Pr.h"
#include "synth/params/ParamMutatorP2Spsl.h"
#include "synth/params/ParamMutatorTranspCoarse.h"

#include "jx_lib/ParamVoiceDlyTime.h"
#include "mppi/varnix/ParamMutatorDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace
{

typedef ParamMutatorDelayTime<mppi::TimeUnit::BasicUnitType_BEAT> DelayTime;

// Maps -36 to +36 semitones onto 0 to 1, so 0 gives 0.5. The sum is done in double and rounded
// once to float, which the exact comparisons below depend on.
float st_to_n(double st)
{
	return float((st + 36.0) / 72.0);
}

// With one draw skipped, a fresh rule draws r1 = 0.17574, then r2 = 0.30865.
TEST(SynthMutatorTest, RuleOutputs)
{
	ParamMutatorTranspCoarse transp;
	ParamMutatorP2Spsl spsl;
	ParamMutatorP2Pr pr;
	DelayTime dly;
	mppi::ParamMutatorBase* rule_arr[] = { &transp, &spsl, &pr, &dly };
	for (mppi::ParamMutatorBase* rule : rule_arr)
	{
		// Leaves 0.17574 as the decision draw. At amount 1 the thresholds are 0.24 for
		// transposition and 0.5 for delay time, so both go on to mutate.
		rule->draw();
	}
	// 0 semitones, step round(0.30865 x 34) - 17 = -7 notches.
	EXPECT_FLOAT_EQ(st_to_n(-24), transp.mutate(st_to_n(0), 1.0f));
	// Index round(6 x 0.30865) = 2.
	EXPECT_EQ(0.5f, spsl.mutate(0.0f, 1.0f));
	EXPECT_EQ(0.5f, pr.mutate(1.0f, 1.0f));
	// 1 beat, step round(0.30865 x 72) - 36 = -14 notches: 1/92 beat.
	const float one_beat = jx_lib::ParamVoiceDlyTime::conv_d_to_n(1.0);
	EXPECT_FLOAT_EQ(jx_lib::ParamVoiceDlyTime::conv_d_to_n(1.0 / 92), dly.mutate(one_beat, 1.0f));
}

TEST(SynthMutatorTest, TranspositionKeepsToItsIntervals)
{
	ParamMutatorTranspCoarse rule;
	std::set<float> result_set;
	for (int i = 0; i < 20000; ++i)
	{
		// At amount 0.2 the threshold (0.2 - 0.2) x 0.3 is zero, so a draw above zero leaves the
		// value alone.
		EXPECT_EQ(st_to_n(0), rule.mutate(st_to_n(0), 0.2f));
		result_set.insert(rule.mutate(st_to_n(0), 1.0f));
	}
	// Amount 1: a spread of 17 notches reaches every interval.
	EXPECT_EQ(17u, result_set.size());

	// Amount 0.22: a spread of 4 around +5.
	std::set<float> allowed;
	// ceil(0.22 x 17) = 4, hence the four notches on either side of +5.
	for (const double st : { -3, 0, 3, 4, 5, 7, 9, 12, 24 })
	{
		allowed.insert(st_to_n(st));
	}
	int nbr_changed = 0;
	// The threshold is just 0.02 x 0.3 = 0.006, about 1200 mutations in this many calls.
	for (int i = 0; i < 200000; ++i)
	{
		const float n = rule.mutate(st_to_n(5), 0.22f);
		EXPECT_EQ(1u, allowed.count(n)) << n * 72 - 36;
		nbr_changed += (n != st_to_n(5)) ? 1 : 0;
	}
	EXPECT_GT(nbr_changed, 0);
}

TEST(SynthMutatorTest, LinksTakeOnlyTheirValues)
{
	ParamMutatorP2Spsl spsl;
	ParamMutatorP2Pr pr;
	const std::set<float> spsl_allowed { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };
	const std::set<float> pr_allowed { 0.0f, 0.5f, 1.0f };
	std::set<float> spsl_seen;
	std::set<float> pr_seen;
	for (int i = 0; i < 20000; ++i)
	{
		EXPECT_EQ(0.3f, spsl.mutate(0.3f, 0.4f));
		EXPECT_EQ(0.3f, pr.mutate(0.3f, 0.5f));
		const float s = spsl.mutate(0.3f, 1.0f);
		const float p = pr.mutate(0.3f, 1.0f);
		// 0.3 is not a value the links can produce, so a different result proves a mutation.
		if (s != 0.3f)
		{
			spsl_seen.insert(s);
		}
		if (p != 0.3f)
		{
			pr_seen.insert(p);
		}
	}
	EXPECT_EQ(spsl_allowed, spsl_seen);
	EXPECT_EQ(pr_allowed, pr_seen);
}

TEST(SynthMutatorTest, DelayTimesStayOnTheGridWithinTheRange)
{
	DelayTime rule;
	DelayTime probe;
	// A rule that decides to mutate draws twice, otherwise once.
	auto decides = [&] (float v, float a)
	{
		const uint64_t before = rule.get_state();
		rule.mutate(v, a);
		probe.set_seed(before);
		probe.draw();
		// From the same state the probe draws once; differing states mean the rule drew a second
		// time.
		return probe.get_state() != rule.get_state();
	};
	int nbr_zero = 0;
	int nbr_other = 0;
	const float half = 0.5f;
	for (int i = 0; i < 40000; ++i)
	{
		nbr_zero += decides(0.0f, 0.8f) ? 1 : 0;
		nbr_other += decides(half, 0.8f) ? 1 : 0;
		const float n = rule.mutate(half, 0.8f);
		EXPECT_GE(n, 0.0f);
		EXPECT_LE(n, 1.0f);
		// An unchanged value need not be a notch, and a notch beyond the range is cut to 1.
		if (n != half && n < 1.0f)
		{
			const double t = jx_lib::ParamVoiceDlyTime::conv_n_to_d(n);
			const int k = mppi::ParamMutatorBase::find_nearest_notch(t, DelayTime::_delay_time_notch_list, DelayTime::NBR_NOTCHES);
			EXPECT_NEAR(DelayTime::_delay_time_notch_list[k], t, 1e-5 + t * 1e-5);
		}
		// The longest delay stepped further stays the longest.
		EXPECT_LE(rule.mutate(1.0f, 1.0f), 1.0f);
	}
	// A zero delay halves the amount: threshold 0.2 against 0.4.
	EXPECT_NEAR(0.5, double(nbr_zero) / nbr_other, 0.05);
}

// The delay time and transposition rules as written out: the decision draw,
// then the plain value, the walk to the nearest notch from the start and
// the step's draw.
int step_as_written(mppi::ParamMutatorBase& gen, double plain, float a, const double notch_arr[], int nbr)
{
	int k = 0;
	for (int i = 1; i < nbr; ++i)
	{
		// The strict comparison keeps the lower notch on a tie.
		if (std::fabs(plain - notch_arr[i]) < std::fabs(plain - notch_arr[k]))
		{
			k = i;
		}
	}
	const float spread = std::ceil(a * float(nbr));
	const int m = (spread > 0.0f) ? int(std::fmin(spread, float(nbr))) : 0;
	// Steps run from -m to m, and the clamp holds the ends. The draw is taken even when m is 0, to
	// keep the generators in step.
	return std::clamp(k + int(std::floor(double(gen.draw()) * double(2 * m) + 0.5)) - m, 0, nbr - 1);
}

TEST(SynthMutatorTest, notch_rules_give_draw_for_draw_what_the_rule_as_written_gives)
{
	DelayTime dly;
	ParamMutatorTranspCoarse transp;
	mppi::ParamMutatorDefault dly_gen;
	mppi::ParamMutatorDefault transp_gen;
	std::mt19937 rnd(9);
	std::uniform_real_distribution<float> dist(0.0f, 1.0f);
	for (int i = 0; i < 20000; ++i)
	{
		// Exact 0, 0.5 and 1 are mixed in, as random values would hardly hit the zero case.
		const float v = (i % 7 == 0) ? float(i % 3) / 2.0f : dist(rnd);
		const float a = (i % 5 == 0) ? 1.0f : dist(rnd);
		float want = v;
		const float a_dly = (v == 0.0f) ? a * 0.5f : a;
		if (! (dly_gen.draw() > a_dly * 0.5f))
		{
			const int k = step_as_written(dly_gen, jx_lib::ParamVoiceDlyTime::conv_n_to_d(v), a_dly,
			                              DelayTime::_delay_time_notch_list, DelayTime::NBR_NOTCHES);
			want = std::min(1.0f, jx_lib::ParamVoiceDlyTime::conv_d_to_n(DelayTime::_delay_time_notch_list[k]));
		}
		ASSERT_EQ(want, dly.mutate(v, a)) << "value " << v << ", amount " << a;
		want = v;
		if (! (transp_gen.draw() > (a - 0.2f) * 0.3f))
		{
			const int k = step_as_written(transp_gen, 72.0 * double(v) - 36.0, a,
			                              ParamMutatorTranspCoarse::_st_notch_list, ParamMutatorTranspCoarse::NBR_NOTCHES);
			want = float((ParamMutatorTranspCoarse::_st_notch_list[k] + 36.0) / 72.0);
		}
		ASSERT_EQ(want, transp.mutate(v, a)) << "value " << v << ", amount " << a;
		// Equal states catch a surplus or missing draw that equal results would hide.
		ASSERT_EQ(dly_gen.get_state(), dly.get_state());
		ASSERT_EQ(transp_gen.get_state(), transp.get_state());
	}
}

}  // namespace
