#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/InterpFncPeriodic.h"
#include "dsp/Lfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace
{

struct TanhFnc
{
	double operator()(double x) const { return std::tanh(x); }
};

struct BoostFnc
{
	double operator()(double x) const { return std::atan(x * 3.141592653589793 * 0.5) * 0.6366197723675814; }
};

using SinTable = dsp::Lfo::SinTable;
using TanhTable = dsp::InterpFncFiniteAsym<-4, 4, TanhFnc>;
using BoostTable = dsp::InterpFncFiniteAsym<-16, 16, BoostFnc>;

}  // namespace

TEST(InterpFncPeriodic, sine_table_values_and_period)
{
	SinTable::init_coef();
	EXPECT_NEAR(0.f, SinTable::compute(0), 1e-7);
	EXPECT_NEAR(1.f, SinTable::compute(4), 1e-6);
	EXPECT_NEAR(-1.f, SinTable::compute(12), 1e-6);
	// Steps of 3/8 keep x +- 16 exact in float.
	for (float x = -3.f; x < 20.f; x += 0.375f)
	{
		EXPECT_EQ(SinTable::compute(x), SinTable::compute(x + 16)) << x;
		EXPECT_EQ(SinTable::compute(x), SinTable::compute(x - 16)) << x;
		EXPECT_NEAR(std::sin(2 * M_PI * x / 16), SinTable::compute(x), 2e-4) << x;
	}
}

TEST(InterpFncPeriodic, second_init_changes_nothing)
{
	SinTable::init_coef();
	float before[16][4];
	std::memcpy(before, SinTable::coef, sizeof(before));
	SinTable::init_coef();
	EXPECT_EQ(0, std::memcmp(before, SinTable::coef, sizeof(before)));
	EXPECT_TRUE(SinTable::coef_init_flag);
}

TEST(InterpFncFiniteAsym, tanh_table_constant_outside_its_range)
{
	TanhTable::init_coef();
	const float lo = float(std::tanh(-4.0));
	EXPECT_FLOAT_EQ(-0.9993293f, lo);
	for (float x : { -100.f, -5.f, -4.5f, -4.0001f })
	{
		EXPECT_EQ(lo, TanhTable::compute(x)) << x;
	}
	for (float x : { 4.f, 4.5f, 100.f })
	{
		EXPECT_EQ(float(std::tanh(4.0)), TanhTable::compute(x)) << x;
	}
	// Through the nodes, and within 0.01 between them (unit segments).
	for (int i = -4; i < 4; ++i)
	{
		EXPECT_NEAR(std::tanh(i), TanhTable::compute(float(i)), 1e-6) << i;
	}
	for (float x = -3.99f; x < 4.f; x += 0.13f)
	{
		EXPECT_NEAR(std::tanh(x), TanhTable::compute(x), 0.01) << x;
	}
	EXPECT_EQ(lo, TanhTable::compute(NAN));
}

TEST(InterpFncFiniteAsym, boost_table)
{
	BoostTable::init_coef();
	EXPECT_FLOAT_EQ(0.97468305f, BoostTable::compute(17));
	EXPECT_FLOAT_EQ(-0.97468305f, BoostTable::compute(-17));
	EXPECT_NEAR(0.f, BoostTable::compute(0), 1e-7);
}

// The block form against compute() value by value: inside the range, on
// every segment edge, at and past both ends, infinities and NaN, with a
// length that leaves a tail for each narrower pass.
TEST(InterpFncFiniteAsym, block_equals_compute_value_by_value)
{
	TanhTable::init_coef();
	std::vector<float> in;
	for (int k = -600; k <= 600; ++k)
	{
		in.push_back(float(k) * (1.0f / 128));
	}
	for (int k = -5; k <= 5; ++k)
	{
		in.push_back(float(k));
		in.push_back(std::nextafter(float(k), -10.0f));
		in.push_back(std::nextafter(float(k), 10.0f));
	}
	in.push_back(INFINITY);
	in.push_back(-INFINITY);
	in.push_back(NAN);
	in.push_back(1e30f);
	in.push_back(-1e30f);
	in.push_back(0.3f);
	// The odd values at the start too, for the widest passes.
	in.insert(in.begin(), { INFINITY, -INFINITY, NAN, 1e30f, -4.0f });
	// Each instruction set the processor has.
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		std::vector<float> out(in.size());
		TanhTable::compute_block(out.data(), in.data(), long(in.size()));
		for (size_t i = 0; i < in.size(); ++i)
		{
			const float exp = TanhTable::compute(in[i]);
			EXPECT_EQ(0, std::memcmp(&exp, &out[i], sizeof(float))) << "x " << in[i] << " avx2 " << isa;
		}
		// In place.
		std::vector<float> data = in;
		TanhTable::compute_block(data.data(), data.data(), long(data.size()));
		EXPECT_EQ(0, std::memcmp(out.data(), data.data(), out.size() * sizeof(float)));
	}
	dsp::KernelIsa::use_avx2(false);
}

// The affine form equals the three steps written out, for each instruction
// set the processor has and a length that leaves a tail for each pass.
TEST(InterpFncFiniteAsym, affine_block_equals_the_steps_value_by_value)
{
	TanhTable::init_coef();
	std::vector<float> in;
	for (int k = -700; k < 700; k += 3)
	{
		in.push_back(float(k) * (1.0f / 97));
	}
	in.push_back(NAN);
	in.push_back(-0.707f);
	const float in_add = 0.707f;
	const float in_mul = 1.37f;
	const float out_add = -0.5f;
	const float out_mul = 0.8f;
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		std::vector<float> out = in;
		TanhTable::compute_block_affine(out.data(), out.data(), long(out.size()), in_add, in_mul, out_add, out_mul);
		for (size_t i = 0; i < in.size(); ++i)
		{
			const float x = (in[i] + in_add) * in_mul;
			const float exp = (TanhTable::compute(x) + out_add) * out_mul;
			EXPECT_EQ(0, std::memcmp(&exp, &out[i], sizeof(float))) << "x " << in[i] << " avx2 " << isa;
		}
	}
	dsp::KernelIsa::use_avx2(false);
}

// The mean over an interval, against the average of compute() over a fine
// grid: within one piece, across pieces, from outside the range into it and
// wholly outside it (where the curve is flat). Ends that meet give the value.
TEST(InterpFncFiniteAsym, mean_over_an_interval_is_the_average_of_the_curve)
{
	TanhTable::init_coef();
	struct Case { float x0; float x1; };
	const Case cases[] = {
		{ 0.2f, 0.7f }, { 0.7f, 0.2f }, { 0.5f, 0.5000001f }, { 0.999999f, 1.000001f },
		{ -0.3f, 1.7f }, { 1.7f, -3.9f }, { -6.0f, -1.5f }, { 2.5f, 9.0f },
		{ 5.0f, 7.0f }, { -9.0f, -5.0f }, { -20.0f, 20.0f }, { 3.9999f, 4.0001f },
	};
	for (Case const& c : cases)
	{
		constexpr int N = 20000;
		double sum = 0;
		for (int i = 0; i < N; ++i)
		{
			const double x = c.x0 + (double(c.x1) - c.x0) * (i + 0.5) / N;
			sum += TanhTable::compute(float(x));
		}
		EXPECT_NEAR(TanhTable::compute_mean(c.x0, c.x1), sum / N, 2e-5) << c.x0 << " .. " << c.x1;
	}
	for (float x : { -7.0f, -1.25f, 0.0f, 0.3f, 3.5f, 12.0f })
	{
		EXPECT_NEAR(TanhTable::compute_mean(x, x), TanhTable::compute(x), 1e-6) << x;
	}
}

// Successive inputs of a driven sine, crossing pieces and leaving the range,
// over lengths that leave a tail after the four-wide passes.
TEST(InterpFncFiniteAsym, mean_block_equals_the_mean_value_by_value)
{
	TanhTable::init_coef();
	for (long n : { 1L, 3L, 4L, 64L, 67L })
	{
		std::vector<float> x(size_t(n) + 1);
		for (size_t i = 0; i < x.size(); ++i)
		{
			x[i] = float(6 * std::sin(0.7 * double(i)) + 0.5);
		}
		std::vector<float> y(size_t(n), -100.0f);
		TanhTable::compute_mean_block(y.data(), x.data(), n);
		for (long i = 0; i < n; ++i)
		{
			EXPECT_NEAR(y[size_t(i)], TanhTable::compute_mean(x[size_t(i)], x[size_t(i) + 1]), 1e-6) << n << ", " << i;
		}
	}
}

namespace
{

// Pairs of ends over the whole table and past it: each start on a fine grid
// and beside every piece edge, each end a step away from it, from far below
// the closest ends split at an edge to two pieces and more.
std::vector<std::pair<float, float>> mean_end_pairs()
{
	std::vector<float> starts;
	for (int k = -5 * 64; k <= 5 * 64; ++k)
	{
		starts.push_back(float(k) * (1.0f / 64) + 0.003f);
	}
	for (int k = -5; k <= 5; ++k)
	{
		for (float d : { 0.0f, 1e-7f, 4e-6f, 1e-4f, 0.02f })
		{
			starts.push_back(float(k) - d);
			starts.push_back(float(k) + d);
		}
	}
	const float steps[] = { 1e-7f, 3e-6f, 9.9e-6f, 1.01e-5f, 3e-5f, 1e-3f, 0.01f, 0.13f, 0.5f, 0.97f, 1.6f, 3.3f };
	std::vector<std::pair<float, float>> pairs;
	for (float a : starts)
	{
		for (float d : steps)
		{
			pairs.emplace_back(a, a + d);
			pairs.emplace_back(a, a - d);
		}
	}
	return pairs;
}

// The antiderivative's difference quotient in double precision.
double mean_reference(float x0, float x1)
{
	const double dx = double(x1) - double(x0);
	if (dx == 0)
	{
		return TanhTable::compute(x0);
	}
	return (TanhTable::integrate(x1) - TanhTable::integrate(x0)) / dx;
}

// compute_mean_block over x with each instruction set, value by value.
template <class T>
void expect_same_mean_bits(std::vector<float> const& x)
{
	T::init_coef();
	std::vector<float> y_arr[2];
	for (int isa = 0; isa < 2; ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		y_arr[isa].assign(x.size() - 1, -100.0f);
		T::compute_mean_block(y_arr[isa].data(), x.data(), long(x.size() - 1));
	}
	dsp::KernelIsa::use_avx2(false);
	for (size_t i = 0; i + 1 < x.size(); ++i)
	{
		ASSERT_EQ(0, std::memcmp(&y_arr[0][i], &y_arr[1][i], sizeof(float))) << x[i] << " .. " << x[i + 1];
	}
}

}  // namespace

// The wide passes give the four-wide loop's bits: inputs within one piece,
// crossing pieces, outside the range and nearly equal, over lengths that
// leave a tail for each pass.
TEST(InterpFncFiniteAsym, mean_block_gives_the_same_bits_with_each_instruction_set)
{
	if (! __builtin_cpu_supports("avx2"))
	{
		GTEST_SKIP() << "no AVX2";
	}
	TanhTable::init_coef();
	for (long n : { 1L, 7L, 8L, 9L, 64L, 67L, 130L })
	{
		std::vector<float> x(size_t(n) + 1);
		for (size_t i = 0; i < x.size(); ++i)
		{
			const double t = double(i);
			x[i] = float(6 * std::sin(0.7 * t) + 0.5 + ((i % 5 == 0) ? 1e-7 : 0.03 * std::sin(3.1 * t)));
		}
		std::vector<std::vector<float>> y_arr;
		for (int isa = 0; isa < 2; ++isa)
		{
			dsp::KernelIsa::use_avx2(isa == 1);
			std::vector<float> y(size_t(n), -100.0f);
			TanhTable::compute_mean_block(y.data(), x.data(), n);
			y_arr.push_back(y);
		}
		dsp::KernelIsa::use_avx2(false);
		EXPECT_EQ(0, std::memcmp(y_arr[0].data(), y_arr[1].data(), size_t(n) * sizeof(float))) << n;
	}
	// Every kind of pair of ends, and ends the splits leave to the scalar path.
	std::vector<float> x = { NAN, 0.5f, INFINITY, 3.5f, -INFINITY, -1e30f, -3.5f, 2e6f, 3.9f, -0.0f, 0.0f };
	for (auto const& p : mean_end_pairs())
	{
		x.push_back(p.first);
		x.push_back(p.second);
	}
	expect_same_mean_bits<TanhTable>(x);
	// A table too large to keep in registers, over its own range.
	for (float& v : x)
	{
		v *= 4;
	}
	expect_same_mean_bits<BoostTable>(x);
}

namespace
{

// The steps around the means one after the other, as a shaper would take them.
void mean_steps_reference(
	std::vector<float>& dst, std::vector<float>& x, std::vector<float> const& src,
	dsp::InterpFncFiniteAsymAvx2::MeanSteps const& st
)
{
	const size_t n = dst.size();
	for (size_t i = 0; i < n; ++i)
	{
		x[i + 1] = ((src[i] + src[i + 1]) * st._in_gain + st._in_add) * (st._in_mul + float(i) * st._in_mul_step);
	}
	dsp::KernelIsa::use_avx2(false);
	TanhTable::compute_mean_block(dst.data(), x.data(), long(n));
	for (size_t i = 0; i < n; ++i)
	{
		dst[i] = (dst[i] - st._out_sub) * (st._out_mul + float(i) * st._out_mul_step);
	}
}

}  // namespace

// The steps made in the wide passes give the bits of the three loops, inputs
// included: gentle inputs, inputs swinging across several pieces (left to the
// scalar means), values past the range, a NaN; blocks the wide passes cannot
// make whole are refused untouched.
TEST(InterpFncFiniteAsym, mean_block_with_steps_gives_the_bits_of_the_steps_apart)
{
	TanhTable::init_coef();
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	struct Case
	{
		long _len;
		float _swing;
		float _x0;
		dsp::InterpFncFiniteAsymAvx2::MeanSteps _st;
	};
	const Case case_arr[] = {
		{ 16, 1, 0.3f, { 0.51f, 0.707f, 0.9f, 0.004f, 0.5f, 0.6f, -0.002f } },
		{ 64, 1, -0.1f, { 0.5f, 0.707f, 1.7f, -0.01f, 0.5f, 0.5f, 0 } },
		{ 8, 40, 2.5f, { 0.5f, 0, 1, 0.3f, 0.25f, 1, 0.01f } },
		{ 256, 3, 0, { 0.7f, 0.2f, 2.2f, 0.001f, 0.5f, 0.4f, 0.0001f } },
		{ 24, 1e7f, 1e8f, { 1, 0, 1, 0, 0, 1, 0 } },
		{ 12, 1, 0.3f, {} },
		{ 0, 1, 0.3f, {} },
	};
	for (Case const& c : case_arr)
	{
		const size_t n = size_t(c._len);
		std::vector<float> src(n + 1);
		for (size_t i = 0; i < src.size(); ++i)
		{
			src[i] = c._swing * float(std::sin(0.37 * double(i) + 0.2));
		}
		if (n >= 24)
		{
			src[n / 2] = NAN;
			src[n / 3] = INFINITY;
		}
		std::vector<float> dst_ref(n);
		std::vector<float> x_ref(n + 1, c._x0);
		mean_steps_reference(dst_ref, x_ref, src, c._st);
		std::vector<float> dst(n, -100.0f);
		std::vector<float> x(n + 1, -100.0f);
		x[0] = c._x0;
		dsp::KernelIsa::use_avx2(avx2_flag);
		const bool done_flag = TanhTable::compute_mean_block_steps(dst.data(), x.data(), src.data(), c._len, c._st);
		dsp::KernelIsa::use_avx2(false);
		EXPECT_EQ(avx2_flag && n > 0 && n % 8 == 0, done_flag) << n;
		if (done_flag)
		{
			EXPECT_EQ(0, std::memcmp(dst.data(), dst_ref.data(), n * sizeof(float))) << n;
			EXPECT_EQ(0, std::memcmp(x.data(), x_ref.data(), x.size() * sizeof(float))) << n;
		}
		else
		{
			EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](float v) { return v == -100.0f; })) << n;
			EXPECT_TRUE(std::all_of(x.begin() + 1, x.end(), [](float v) { return v == -100.0f; })) << n;
		}
	}
}

// Blocks across the lanes of each vector give each block's own bits: gentle,
// swinging across pieces (redone one by one), with a NaN and values past the
// range, each under its own steps, for any number of lanes, and again with
// no lane's multipliers stepping (the pass's flat form); the spare lanes'
// rows stay untouched.
TEST(InterpFncFiniteAsym, mean_blocks_across_lanes_give_each_blocks_bits)
{
	if (! __builtin_cpu_supports("avx2"))
	{
		GTEST_SKIP() << "no AVX2";
	}
	TanhTable::init_coef();
	typedef dsp::InterpFncFiniteAsymAvx2 K;
	constexpr int L = K::CROSS_LANES;
	struct Lane
	{
		float _swing;
		float _x0;
		K::MeanSteps _st;
	};
	const Lane lane_def_arr[L] = {
		{ 1, 0.3f, { 0.51f, 0.707f, 0.9f, 0.004f, 0.5f, 0.6f, -0.002f } },
		{ 40, 2.5f, { 0.5f, 0, 1, 0.3f, 0.25f, 1, 0.01f } },
		{ 1e7f, 1e8f, { 1, 0, 1, 0, 0, 1, 0 } },
		{ 3, 0, { 0.7f, 0.2f, 2.2f, 0.001f, 0.5f, 0.4f, 0.0001f } },
		{ 1, NAN, { 0.5f, 0.707f, 1, 0, 0.5f, 1, 0 } },
		{ 0.01f, -5, { 2, -0.1f, 3, -0.01f, 0.1f, 2, 0.05f } },
		{ 1, 0, { 0.6f, 0.707f, 4, 0, 0.5f, 0.5f, 0 } },
		{ 6, 1, { 0.5f, 0.3f, 0.8f, 0.02f, 0.5f, 0.9f, -0.01f } },
	};
	for (bool flat_flag : { false, true })
	{
		Lane lane_arr[L];
		for (int k = 0; k < L; ++k)
		{
			lane_arr[k] = lane_def_arr[k];
			if (flat_flag)
			{
				lane_arr[k]._st._in_mul_step = 0;
				lane_arr[k]._st._out_mul_step = 0;
			}
		}
		for (int nbr : { L, 5, 1 })
		{
			for (long len : { 8L, 16L, 32L, 64L, 0L })
			{
				const size_t n = size_t(len);
				std::vector<float> src[L];
				std::vector<float> dst[L];
				std::vector<float> rows((n + 1) * L);
				K::MeanStepsCross cross;
				for (int k = 0; k < L; ++k)
				{
					Lane const& d = lane_arr[k];
					src[k].resize(n + 1);
					for (size_t i = 0; i < src[k].size(); ++i)
					{
						src[k][i] = d._swing * float(std::sin(0.37 * double(i) + 0.2 + double(k)));
						rows[i * L + size_t(k)] = src[k][i];
					}
					if (k == 3 && n >= 16)
					{
						src[k][n / 2] = NAN;
						rows[n / 2 * L + size_t(k)] = NAN;
					}
					dst[k].assign(n, -100.0f);
					cross._x0[k] = d._x0;
					cross._in_gain[k] = d._st._in_gain;
					cross._in_add[k] = d._st._in_add;
					cross._in_mul[k] = d._st._in_mul;
					cross._in_mul_step[k] = d._st._in_mul_step;
					cross._out_sub[k] = d._st._out_sub;
					cross._out_mul[k] = d._st._out_mul;
					cross._out_mul_step[k] = d._st._out_mul_step;
					cross._dst[k] = dst[k].data();
				}
				float x_end[L];
				dsp::KernelIsa::use_avx2(true);
				TanhTable::compute_mean_block_steps_cross(cross, rows.data(), nbr, len, x_end);
				dsp::KernelIsa::use_avx2(false);
				for (int k = 0; k < nbr; ++k)
				{
					std::vector<float> dst_ref(n);
					std::vector<float> x_ref(n + 1, lane_arr[k]._x0);
					mean_steps_reference(dst_ref, x_ref, src[k], lane_arr[k]._st);
					EXPECT_TRUE(n == 0 || std::memcmp(dst[k].data(), dst_ref.data(), n * sizeof(float)) == 0)
						<< nbr << " lanes, length " << n << ", lane " << k << ", flat " << flat_flag;
					EXPECT_EQ(0, std::memcmp(&x_end[k], &x_ref[n], sizeof(float))) << nbr << " lanes, length " << n << ", lane " << k << ", flat " << flat_flag;
				}
				for (int k = nbr; k < L; ++k)
				{
					EXPECT_TRUE(std::all_of(dst[k].begin(), dst[k].end(), [](float v) { return v == -100.0f; })) << nbr << " lanes, lane " << k;
				}
			}
		}
	}
}

// The means, one by one and in blocks with each instruction set, against the
// double-precision quotient: within one piece, across one edge (split there)
// or more, into the flat parts past the range, ends nearly equal. The bound
// is 5 float steps at 1, the curve's largest value: the one-piece polynomial
// alone comes to 4.1 near 2, where its terms are larger than the result.
TEST(InterpFncFiniteAsym, mean_is_within_a_few_float_steps_of_the_exact_quotient)
{
	TanhTable::init_coef();
	const auto pairs = mean_end_pairs();
	std::vector<float> x;
	for (auto const& p : pairs)
	{
		x.push_back(p.first);
		x.push_back(p.second);
	}
	const double bound = 5 * std::ldexp(1.0, -23);
	for (auto const& p : pairs)
	{
		const double err = std::fabs(TanhTable::compute_mean(p.first, p.second) - mean_reference(p.first, p.second));
		ASSERT_LE(err, bound) << p.first << " .. " << p.second;
	}
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		std::vector<float> y(x.size() - 1);
		TanhTable::compute_mean_block(y.data(), x.data(), long(y.size()));
		for (size_t i = 0; i < y.size(); ++i)
		{
			const double err = std::fabs(y[i] - mean_reference(x[i], x[i + 1]));
			ASSERT_LE(err, bound) << x[i] << " .. " << x[i + 1] << " avx2 " << isa;
		}
	}
	dsp::KernelIsa::use_avx2(false);
}
