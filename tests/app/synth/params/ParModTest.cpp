/*
 * Checks the laws that combine a normalized base with a modulation sum: exponential, additive in
 * plain or normalized units, and the delay time's scaling. A small holder gives a modifier its
 * description and plain range, and the tests then call compute directly, with no tick or registry
 * involved. The modifiers that keep their last base conversion are also run with repeated and
 * changed bases and with a second description, since a stale conversion would show only there.
 */
#include "synth/params/FullJxvParamBase.h"
#include "synth/params/ParModAdditive.h"
#include "synth/params/ParModAdditiveNorm.h"
#include "synth/params/ParModDlyTime.h"
#include "synth/params/ParModMulExp.h"
#include "synth/params/ParamFilterCutoff.h"
#include "synth/params/ParamFilterReso.h"
#include "synth/params/ParamMatrixMixGain.h"
#include "synth/params/ParamOscTranspCoarse.h"
#include "synth/params/safe_exp2.h"

#include "jx_lib/ParamVoiceGain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// A modifier bound to a description over its plain range.
template <class M>
struct Bound
{
	explicit Bound(mppi::NormalizedParamInterface const& param)
	{
		// The two ends are sorted before init, because a falling law gives its larger value at 0.
		const double a = param.denormalize_val(0);
		const double b = param.denormalize_val(1);
		mod.init(owner, param, std::min(a, b), std::max(a, b));
	}
	// Declared before the modifier, so it exists when init receives it and is destroyed after it.
	FullJxvParamBase owner;
	M mod;
};

TEST(ParMod, exponential_modifiers_use_the_fast_power_of_two)
{
	ParamFilterReso reso;
	Bound<ParModMulExp<2, 1> > r(reso);
	const float n = reso.normalize_val(1);
	EXPECT_DOUBLE_EQ(r.mod.compute(n, 0), reso.denormalize_val(n));
	// The exponent is the modulation times 2/1, so 0.5 gives 2^1 = 2 and -0.5 gives 2^-1 = 0.5.
	EXPECT_NEAR(r.mod.compute(n, 0.5f), 2, 1e-6);
	EXPECT_NEAR(r.mod.compute(n, 1), 4, 1e-6);
	EXPECT_NEAR(r.mod.compute(n, -0.5f), 0.5, 1e-6);
	// The exponent is 0.5, whose exact power is 1.41421. The fast version is exact at whole
	// exponents and slightly off between them, and this pins its own result.
	EXPECT_NEAR(r.mod.compute(n, 0.25f), 1.4166667, 1e-6);
	// Kept in the range 0.25..64.
	EXPECT_DOUBLE_EQ(r.mod.compute(n, 10), 64);

	mppi::FreqUnit unit;
	ParamFilterCutoff cutoff(unit);
	Bound<ParModMulExp<100, 12> > c(cutoff);
	const float n50 = cutoff.normalize_val(50);
	const double base = cutoff.denormalize_val(n50);
	// The exponent is 100/12 = 8.3333. Dividing by the converted base instead of by 50 keeps the
	// rounding of the normalized float out of the ratio.
	EXPECT_NEAR(c.mod.compute(n50, 1) / base, 322.3703, 1e-3);
	EXPECT_NEAR(c.mod.compute(n50, 0.12f) / base, 2.0, 1e-7);
	// A high base is needed here: 10000 x 0.00311 is about 31 Hz, still above the lower limit of
	// 20, so the ratio is not clipped.
	const float n10k = cutoff.normalize_val(10000);
	EXPECT_NEAR(c.mod.compute(n10k, -1) / cutoff.denormalize_val(n10k), 0.0031105, 1e-6);
	// A fall below the range stops at 20 Hz.
	EXPECT_DOUBLE_EQ(c.mod.compute(n50, -1), 20);
}

// The modifier keeps its last conversion of the base: a new base, or the
// same base of another description, is converted again.
TEST(ParMod, an_exponential_modifier_converts_a_new_base_or_description_again)
{
	mppi::FreqUnit unit;
	ParamFilterCutoff cutoff(unit);
	ParamFilterReso reso;
	Bound<ParModMulExp<100, 12> > c(cutoff);
	const double lo = std::min(cutoff.denormalize_val(0), cutoff.denormalize_val(1));
	const double hi = std::max(cutoff.denormalize_val(0), cutoff.denormalize_val(1));
	const float n = 0.4f;
	// The base stays the same while the modulation moves, so the later rounds can use the kept
	// conversion and must still match exactly.
	for (float m : { 0.0f, 0.1f, -0.2f })
	{
		const double expected = cutoff.denormalize_val(n) * double(safe_exp2(m * (100.0f / 12.0f)));
		EXPECT_EQ(c.mod.compute(n, m), std::clamp(expected, lo, hi));
	}
	EXPECT_EQ(c.mod.compute(0.7f, 0), cutoff.denormalize_val(0.7f));
	// The base was last 0.7 as well, so only the new description can cause the conversion to be
	// done again.
	c.mod.init(c.owner, reso, 0.25, 64);
	EXPECT_EQ(c.mod.compute(0.7f, 0), reso.denormalize_val(0.7f));
}

// Nothing bounds the modulation sum: the power's input is limited instead.
TEST(ParMod, the_power_of_two_survives_any_input)
{
	EXPECT_EQ(safe_exp2(0), 1.0f);
	EXPECT_EQ(safe_exp2(3), 8.0f);
	EXPECT_EQ(safe_exp2(-2), 0.25f);
	const float big = safe_exp2(1e9f);
	EXPECT_TRUE(std::isfinite(big));
	// The largest float is about 3.4e38, so the upper limit must not cut far below what the type
	// can hold.
	EXPECT_GT(big, 1e38f);
	EXPECT_GT(safe_exp2(-1e9f), 0.0f);
	// NaN ends at the low limit of the exponent, the same result as for -126.
	EXPECT_EQ(safe_exp2(std::numeric_limits<float>::quiet_NaN()), safe_exp2(-126));
	EXPECT_TRUE(std::isfinite(safe_exp2(std::numeric_limits<float>::infinity())));
}

TEST(ParMod, additive_modifiers_add_plain_or_normalized_units_within_the_range)
{
	ParamOscTranspCoarse coarse(0, "Master");
	Bound<ParModAdditive<50, 1> > t(coarse);
	const float n0 = coarse.normalize_val(0);
	EXPECT_NEAR(t.mod.compute(n0, 0.1f), 5, 1e-5);
	EXPECT_DOUBLE_EQ(t.mod.compute(n0, 1), 36);
	EXPECT_DOUBLE_EQ(t.mod.compute(n0, -1), -36);

	ParamMatrixMixGain mix;
	Bound<ParModAdditive<1, 2> > m(mix);
	// The factor is 1/2: 0.25 + 1 x 0.5 = 0.75.
	EXPECT_NEAR(m.mod.compute(0.25f, 1), 0.75, 1e-7);

	jx_lib::ParamVoiceGain gain;
	Bound<ParModAdditiveNorm<1, 2> > g(gain);
	// Here the sum is made before conversion: 0.8 + 0.5 = 1.3 is limited to 1, which converts to
	// 10.
	EXPECT_DOUBLE_EQ(g.mod.compute(0.8f, 1), 10);
	EXPECT_DOUBLE_EQ(g.mod.compute(0.9f, 0.4f), 10);
	EXPECT_DOUBLE_EQ(g.mod.compute(0.2f, -1), 0);
}

// The additive modifier keeps its last conversion of the base as well: a new
// base, or the same base of another description, is converted again.
TEST(ParMod, an_additive_modifier_converts_a_new_base_or_description_again)
{
	ParamMatrixMixGain mix;
	ParamOscTranspCoarse coarse(0, "Master");
	Bound<ParModAdditive<1, 1> > a(mix);
	// The repeated 0.4 can use the kept conversion, 0.9 replaces it, and the final 0.4 must be
	// converted afresh.
	for (float n : { 0.4f, 0.4f, 0.9f, 0.4f })
	{
		for (float m : { 0.0f, 0.25f })
		{
			EXPECT_EQ(a.mod.compute(n, m), std::clamp(mix.denormalize_val(n) + double(m), 0.0, 1.0)) << n << " " << m;
		}
	}
	a.mod.init(a.owner, coarse, -36, 36);
	EXPECT_EQ(a.mod.compute(0.4f, 0), coarse.denormalize_val(0.4f));
}

TEST(ParMod, the_delay_time_scales_by_one_plus_the_modulation)
{
	ParModDlyTime d;
	const float n3 = jx_lib::ParamVoiceDlyTime::conv_d_to_n(3);
	// 3 x (1 + 0.5) = 4.5 is cut to the upper limit of 4. At -2 the product would be -3 and stops
	// at 0.
	EXPECT_DOUBLE_EQ(d.compute(n3, 0.5f), 4);
	EXPECT_DOUBLE_EQ(d.compute(n3, -1), 0);
	EXPECT_DOUBLE_EQ(d.compute(n3, -2), 0);
	EXPECT_NEAR(d.compute(n3, -0.5f), 1.5, 1e-5);
}

// A law that decreases still gives its range smaller end first.
TEST(ParMod, a_decreasing_law_still_gives_an_ordered_range)
{
	struct Falling : mppi::NormalizedParamInterface
	{
		void get_name(char*, long) const override {}
		void get_unit(char*, long) const override {}
		// Falls from 10 at 0 to 0 at 1, so the ends arrive in reverse order.
		double denormalize_val(float n) const override { return 10 - 10.0 * n; }
		float normalize_val(double v) const override { return float((10 - v) / 10); }
		void do_print_val(char*, long, double) const override {}
		double do_scan_val(const char*, bool&) const override { return 0; }
	} falling;
	Bound<ParModAdditive<1, 1> > f(falling);
	// 10 + 5 is held at 10. std::clamp requires its lower bound first, so unsorted ends would be
	// undefined behaviour.
	EXPECT_DOUBLE_EQ(f.mod.compute(0, 5), 10);
	EXPECT_DOUBLE_EQ(f.mod.compute(1, -5), 0);
}

}  // namespace
