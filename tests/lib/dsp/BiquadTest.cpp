#include "dsp/Biquad.h"
#include "dsp/EnvFollowerBase.h"
#include "dsp/KernelIsa.h"
#include "dsp/OnePole.h"
#include "dsp/dsp_def.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

using dsp_test::expect_split_invariant;
using dsp_test::IsaRestore;
using dsp_test::isa_list;
using dsp_test::make_noise;

namespace
{

// A resonant low-pass, stable, with no coefficient that hides a slot error.
const float B_LP[3] = { 0.0201f, 0.0402f, 0.0201f };
const float A_LP[3] = { 1, -1.561f, 0.6414f };

dsp::Biquad make_lp()
{
	dsp::Biquad f;
	f.set_z_eq(B_LP, A_LP);
	return f;
}

// Direct form I stepped one sample at a time, the sums grouped as the
// section groups them. shape() is applied to y before it is stored.
template <class S>
std::vector<float> reference(const std::vector<float>& in, S shape)
{
	float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
	std::vector<float> out;
	for (float x : in)
	{
		float y = B_LP[0] * x + (B_LP[1] * x1 + B_LP[2] * x2) - (A_LP[1] * y1 + A_LP[2] * y2);
		y = shape(y);
		out.push_back(y);
		x2 = x1;
		x1 = x;
		y2 = y1;
		y1 = y;
	}
	return out;
}

// Reads the two output histories back: with b = 0 the section outputs
// -a1 y1 - a2 y2, so a = (1, -1, 0) gives y1 and a = (1, 0, -1) gives y2.
std::pair<float, float> read_mem_y(const dsp::Biquad& f)
{
	const float b0[3] = { 0, 0, 0 };
	const float a_new[3] = { 1, -1, 0 };
	const float a_old[3] = { 1, 0, -1 };
	dsp::Biquad r1 = f;
	dsp::Biquad r2 = f;
	r1.set_z_eq(b0, a_new);
	r2.set_z_eq(b0, a_old);
	float x = 0, y1, y2;
	r1.process_block(&y1, &x, 1);
	r2.process_block(&y2, &x, 1);
	return { y1, y2 };
}

// Inputs that reach every path of a plain block: loud and quiet noise, and
// sparse denormals and tiny values among zeros (one every tiny_step).
std::vector<std::vector<float>> plain_block_inputs(size_t len, size_t tiny_step)
{
	std::vector<float> tiny(len, 0.f);
	for (size_t i = 0; i < tiny.size(); i += tiny_step)
	{
		tiny[i] = (i % 2 == 0) ? 1e-39f : -5e-10f;
	}
	return { make_noise(long(len), 2e4f, 31), make_noise(long(len), 0.3f, 7), tiny };
}

// Runs run(pos, n) over len samples in pieces of odd and even lengths, a
// zero-length one among them.
template <class F>
void run_in_pieces(size_t len, F run)
{
	const long piece_arr[] = { 4, 1, 8, 3, 0, 2, 5, 64, 7, 6, 133 };
	long pos = 0;
	for (size_t p = 0; pos < long(len); p = (p + 1) % std::size(piece_arr))
	{
		const long n = std::min(piece_arr[p], long(len) - pos);
		run(pos, n);
		pos += n;
	}
}

}  // namespace

TEST(Biquad, default_coefficients_pass_the_input_unchanged)
{
	dsp::Biquad f;
	const auto in = make_noise(37);
	std::vector<float> out(in.size());
	f.process_block(out.data(), in.data(), long(in.size()));
	EXPECT_EQ(in, out);
	f.process_block(out.data(), long(out.size()));
	EXPECT_EQ(in, out);
}

TEST(Biquad, every_variant_matches_a_sample_by_sample_direct_form)
{
	const auto in = make_noise(101, 3.f);
	const long n = long(in.size());

	{
		auto f = make_lp();
		std::vector<float> out(n);
		f.process_block(out.data(), in.data(), n);
		EXPECT_EQ(reference(in, [](float y) { return y; }), out);
	}
	{
		// Mixing adds the output to what dst holds; the history keeps the output.
		auto f = make_lp();
		std::vector<float> out(n, 0.25f);
		f.process_block_mix(out.data(), in.data(), n);
		const auto ref = reference(in, [](float y) { return y; });
		for (long i = 0; i < n; ++i)
		{
			ASSERT_EQ(0.25f + ref[i], out[i]) << i;
		}
		// In place, data becomes input plus output.
		auto g = make_lp();
		std::vector<float> data = in;
		g.process_block_mix(data.data(), n);
		for (long i = 0; i < n; ++i)
		{
			ASSERT_EQ(in[i] + ref[i], data[i]) << i;
		}
	}
	{
		const float c = 0.5f;
		auto f = make_lp();
		std::vector<float> out(n);
		f.process_block_clip(out.data(), in.data(), n, c);
		EXPECT_EQ(reference(in, [c](float y) { return y * (1 - y * y / (6 * c * c)); }), out);
	}
	{
		dsp::EnvFollowerBase env_ref { 0, 0.3f, 0.01f };
		const float m = 2;
		auto shape = [&env_ref, m](float y)
		{
			const float d = std::fabs(m * y) - env_ref._env;
			env_ref._env += d * ((d > 0) ? env_ref._coef_atk : env_ref._coef_rls);
			return (env_ref._env > 1) ? y / env_ref._env : y;
		};
		const auto ref = reference(in, shape);

		dsp::EnvFollowerBase env { 0, 0.3f, 0.01f };
		auto f = make_lp();
		std::vector<float> out(n);
		f.process_block_limit(out.data(), in.data(), n, env, m);
		EXPECT_EQ(ref, out);
		EXPECT_EQ(env_ref._env, env._env);
	}
}

TEST(Biquad, blocks_cut_in_odd_pieces_give_the_same_output)
{
	const auto in = make_noise(200, 2.f);
	const auto lp = make_lp();

	expect_split_invariant<dsp::Biquad>(lp, in, [](dsp::Biquad& f, float* d, const float* s, long n)
		{ f.process_block(d, s, n); });
	expect_split_invariant<dsp::Biquad>(lp, in, [](dsp::Biquad& f, float* d, const float* s, long n)
		{ std::copy(s, s + n, d); f.process_block(d, n); });
	expect_split_invariant<dsp::Biquad>(lp, in, [](dsp::Biquad& f, float* d, const float* s, long n)
		{ f.process_block_mix(d, s, n); });
	expect_split_invariant<dsp::Biquad>(lp, in, [](dsp::Biquad& f, float* d, const float* s, long n)
		{ f.process_block_clip(d, s, n, 0.7f); });

	// The envelope record travels with the section copy through a wrapper.
	struct Lim
	{
		dsp::Biquad _f;
		dsp::EnvFollowerBase _env { 0, 0.5f, 0.02f };
	};
	expect_split_invariant<Lim>(Lim { lp }, in, [](Lim& l, float* d, const float* s, long n)
		{ l._f.process_block_limit(d, s, n, l._env, 3.f); });
}

// Designs and inputs where a lane slip or a changed grouping shows in the
// bits: a sharp resonance, a DC-blocking high-pass, a gain above unity,
// loud, tiny and denormal inputs; blocks cut so that groups start at both
// history slot orders and tails of each length occur.
TEST(Biquad, plain_blocks_give_the_bits_of_the_sample_loop_for_each_design)
{
	struct Design
	{
		float b[3];
		float a[3];
	};
	const Design design_arr[] = {
		{ { 0.0031f, 0.f, -0.0031f }, { 1, -1.9923f, 0.9938f } },
		{ { 0.9993f, -1.9986f, 0.9993f }, { 1, -1.9986f, 0.9986f } },
		{ { 2.5f, -1.25f, 0.3f }, { 1, 0.4f, 0.2f } },
		{ { B_LP[0], B_LP[1], B_LP[2] }, { A_LP[0], A_LP[1], A_LP[2] } },
	};
	const std::vector<std::vector<float>> input_arr = plain_block_inputs(400, 9);

	IsaRestore restore;
	for (bool avx2_flag : isa_list())
	for (size_t d = 0; d < std::size(design_arr); ++d)
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		for (size_t k = 0; k < std::size(input_arr); ++k)
		{
			SCOPED_TRACE(testing::Message() << "avx2 " << avx2_flag << " design " << d << " input " << k);
			Design const& ds = design_arr[d];
			std::vector<float> want(input_arr[k].size());
			float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
			for (size_t i = 0; i < want.size(); ++i)
			{
				const float x = input_arr[k][i];
				const float y = ds.b[0] * x + (ds.b[1] * x1 + ds.b[2] * x2) - (ds.a[1] * y1 + ds.a[2] * y2);
				want[i] = y;
				x2 = x1;
				x1 = x;
				y2 = y1;
				y1 = y;
			}
			dsp::Biquad f;
			f.set_z_eq(ds.b, ds.a);
			std::vector<float> got(want.size(), 0.f);
			run_in_pieces(got.size(), [&] (long pos, long n) {
				f.process_block(got.data() + pos, input_arr[k].data() + pos, n);
			});
			EXPECT_EQ(0, std::memcmp(want.data(), got.data(), want.size() * sizeof(float)));
		}
	}
}

TEST(Biquad, anti_denormal_goes_into_the_first_sample_of_each_pair)
{
	// Identity coefficients show the injection directly in the output.
	dsp::Biquad f;
	const std::vector<float> zeros(5, 0.f);
	std::vector<float> out(5, -1.f);
	f.process_block_nd(out.data(), zeros.data(), 5);
	EXPECT_EQ((std::vector<float> { dsp::ANTI_DENORMAL, 0, dsp::ANTI_DENORMAL, 0, 0 }), out);

	// After an odd block the next one starts with a realigning single step,
	// which gets nothing; the pairs follow.
	f.process_block_nd(out.data(), zeros.data(), 5);
	EXPECT_EQ((std::vector<float> { 0, dsp::ANTI_DENORMAL, 0, dsp::ANTI_DENORMAL, 0 }), out);

	// In a recursion the injection keeps the state away from zero.
	auto lp = make_lp();
	std::vector<float> silence(4000, 0.f);
	lp.process_block_nd(silence.data(), long(silence.size()));
	EXPECT_TRUE(lp.check_denormal());
	EXPECT_NE(0.f, silence.back());
}

TEST(Biquad, clipping_curve_turns_back_past_its_turning_point)
{
	// Identity section: the output is the cubic of the input.
	const float c = 1;
	const float x_turn = std::sqrt(2.f) * c;
	const std::vector<float> in = { 0.5f, 1.f, x_turn, 1.7f, 2.f, 2.4f };
	std::vector<float> out(in.size());
	dsp::Biquad f;
	f.process_block_clip(out.data(), in.data(), long(in.size()), c);
	EXPECT_NEAR(2 * x_turn / 3, out[2], 1e-6);
	for (size_t i = 3; i < in.size(); ++i)
	{
		EXPECT_LT(out[i], out[i - 1]) << "input " << in[i];
	}
	// No clamp: the curve keeps falling and crosses zero at sqrt(6) c.
	EXPECT_LT(out.back(), 0.1f);
}

TEST(Biquad, limit_with_unit_factors_holds_the_output_at_one_over_m)
{
	dsp::Biquad f;   // identity: y is the input
	dsp::EnvFollowerBase env { 0, 1, 1 };
	const float m = 4;
	const std::vector<float> in = { 0.1f, 0.5f, -2.f, 0.2f, 1.f, -0.3f };
	std::vector<float> out(in.size());
	f.process_block_limit(out.data(), in.data(), long(in.size()), env, m);
	for (size_t i = 0; i < in.size(); ++i)
	{
		if (std::fabs(m * in[i]) > 1)
		{
			EXPECT_NEAR(1 / m, std::fabs(out[i]), 1e-6) << i;
			EXPECT_EQ(std::signbit(in[i]), std::signbit(out[i]));
		}
		else
		{
			EXPECT_EQ(in[i], out[i]);
		}
	}
	EXPECT_FLOAT_EQ(std::fabs(m * in.back()), env._env);
}

TEST(Biquad, zero_length_blocks_change_nothing)
{
	auto f = make_lp();
	const auto in = make_noise(9);
	std::vector<float> warm(9);
	f.process_block(warm.data(), in.data(), 9);
	const auto before = read_mem_y(f);

	float dst = 7;
	const float src = 3;
	dsp::EnvFollowerBase env { 0.5f, 1, 1 };
	f.process_block(&dst, &src, 0);
	f.process_block_mix(&dst, &src, 0);
	f.process_block_nd(&dst, &src, 0);
	f.process_block_clip(&dst, &src, 0, 1);
	f.process_block_limit(&dst, &src, 0, env, 1);
	EXPECT_EQ(7.f, dst);
	EXPECT_EQ(0.5f, env._env);
	EXPECT_EQ(before, read_mem_y(f));
}

TEST(Biquad, clip_memory_bounds_an_unstable_section)
{
	const float b[3] = { 1, 0, 0 };
	const float a[3] = { 1, -2.5f, 1.2f };
	dsp::Biquad f;
	f.set_z_eq(b, a);
	std::vector<float> data(40, 1.f);
	f.process_block(data.data(), long(data.size()));
	ASSERT_GT(std::fabs(data.back()), 1000.f);

	f.clip_memory(100);
	const auto [y1, y2] = read_mem_y(f);
	EXPECT_LE(std::fabs(y1), 100.f);
	EXPECT_LE(std::fabs(y2), 100.f);
	EXPECT_EQ(100.f, std::fabs(y1));
}

TEST(Biquad, kill_denormal_flushes_negative_zero_and_denormals_only)
{
	{
		// All-negative feed-forward on zeros leaves -0.0 in both output histories.
		const float b[3] = { -1, -1, -1 };
		const float a[3] = { 1, 0, 0 };
		dsp::Biquad f;
		f.set_z_eq(b, a);
		const float in[2] = { 0, 0 };
		float out[2];
		f.process_block(out, in, 2);
		ASSERT_TRUE(std::signbit(out[0]) && std::signbit(out[1]));
		EXPECT_FALSE(f.check_denormal());
		f.kill_denormal();
		EXPECT_TRUE(f.check_denormal());
		const auto [y1, y2] = read_mem_y(f);
		EXPECT_FALSE(std::signbit(y1));
		EXPECT_FALSE(std::signbit(y2));
	}
	{
		dsp::Biquad f;   // identity: the histories take the inputs
		const float in[2] = { 1e-30f, 1e-40f };
		float out[2];
		f.process_block(out, in, 2);
		EXPECT_FALSE(f.check_denormal());
		f.kill_denormal();
		EXPECT_TRUE(f.check_denormal());
		const auto [y1, y2] = read_mem_y(f);
		EXPECT_EQ(0.f, y1);
		EXPECT_EQ(1e-30f, y2);
	}
}

TEST(Biquad, set_mem_dc_touches_only_the_input_history)
{
	dsp::Biquad id;
	id.set_mem_dc(5);
	std::vector<float> data(6, 0.f);
	id.process_block(data.data(), long(data.size()));
	EXPECT_EQ(std::vector<float>(6, 0.f), data);

	// With a feed-forward path the stored inputs do show up.
	const float b[3] = { 0, 1, 0 };
	const float a[3] = { 1, 0, 0 };
	dsp::Biquad d;
	d.set_z_eq(b, a);
	d.set_mem_dc(5);
	float x = 0, y;
	d.process_block(&y, &x, 1);
	EXPECT_EQ(5.f, y);
}

TEST(Biquad, clear_buffers_gives_the_response_of_a_fresh_section)
{
	auto f = make_lp();
	const auto in = make_noise(33);
	std::vector<float> out1(33), out2(33);
	f.process_block(out1.data(), in.data(), 33);
	f.clear_buffers();
	f.process_block(out2.data(), in.data(), 33);
	EXPECT_EQ(out1, out2);
}

TEST(Biquad, coefficients_round_trip)
{
	auto f = make_lp();
	float b[3], a[3];
	f.get_z_eq(b, a);
	EXPECT_EQ(std::vector<float>(B_LP, B_LP + 3), std::vector<float>(b, b + 3));
	EXPECT_EQ(std::vector<float>(A_LP, A_LP + 3), std::vector<float>(a, a + 3));
}

// One-pole section

namespace
{

const float B_1P[2] = { 0.3f, -0.1f };
const float A_1P[2] = { 1, -0.8f };

dsp::OnePole make_1p()
{
	dsp::OnePole f;
	f.set_z_eq(B_1P, A_1P);
	return f;
}

}  // namespace

TEST(OnePole, matches_the_difference_equation_and_splits_cleanly)
{
	const auto in = make_noise(103);
	std::vector<float> ref, ref_nd;
	float x1 = 0, y1 = 0, y1_nd = 0;
	float x1_nd = 0;
	for (float x : in)
	{
		y1 = (B_1P[0] * x + B_1P[1] * x1) - A_1P[1] * y1;
		y1_nd = (B_1P[0] * x + B_1P[1] * x1_nd) - (A_1P[1] * y1_nd - 1e-20f);
		x1 = x;
		x1_nd = x;
		ref.push_back(y1);
		ref_nd.push_back(y1_nd);
	}

	auto f = make_1p();
	std::vector<float> out(in.size());
	f.process_block(out.data(), in.data(), long(in.size()));
	EXPECT_EQ(ref, out);

	auto g = make_1p();
	g.process_block_nd(out.data(), in.data(), long(in.size()));
	EXPECT_EQ(ref_nd, out);

	expect_split_invariant<dsp::OnePole>(make_1p(), in, [](dsp::OnePole& p, float* d, const float* s, long n)
		{ p.process_block(d, s, n); });
	expect_split_invariant<dsp::OnePole>(make_1p(), in, [](dsp::OnePole& p, float* d, const float* s, long n)
		{ p.process_block_nd(d, s, n); });
}

// As for the biquad: designs, inputs and cuts where a lane slip or a
// changed grouping shows in the bits.
TEST(OnePole, plain_blocks_give_the_bits_of_the_sample_loop_for_each_design)
{
	struct Design
	{
		float b[2];
		float a[2];
	};
	const Design design_arr[] = {
		{ { 0.99929f, -0.99929f }, { 1, -0.99858f } },
		{ { 0.0007f, 0.0007f }, { 1, -0.9986f } },
		{ { 3.5f, 1.25f }, { 1, 0.75f } },
		{ { B_1P[0], B_1P[1] }, { A_1P[0], A_1P[1] } },
	};
	const std::vector<std::vector<float>> input_arr = plain_block_inputs(300, 7);

	IsaRestore restore;
	for (bool avx2_flag : isa_list())
	for (bool nd_flag : { false, true })
	for (size_t d = 0; d < std::size(design_arr); ++d)
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		for (size_t k = 0; k < std::size(input_arr); ++k)
		{
			SCOPED_TRACE(testing::Message() << "avx2 " << avx2_flag << " nd " << nd_flag << " design " << d << " input " << k);
			Design const& ds = design_arr[d];
			std::vector<float> want(input_arr[k].size());
			float x1 = 0, y1 = 0;
			for (size_t i = 0; i < want.size(); ++i)
			{
				const float x = input_arr[k][i];
				y1 = nd_flag ? (ds.b[0] * x + ds.b[1] * x1) - (ds.a[1] * y1 - dsp::ANTI_DENORMAL)
				             : (ds.b[0] * x + ds.b[1] * x1) - ds.a[1] * y1;
				want[i] = y1;
				x1 = x;
			}
			dsp::OnePole f;
			f.set_z_eq(ds.b, ds.a);
			std::vector<float> got = input_arr[k];
			run_in_pieces(got.size(), [&] (long pos, long n) {
				if (nd_flag)
				{
					f.process_block_nd(got.data() + pos, got.data() + pos, n);
				}
				else
				{
					f.process_block(got.data() + pos, got.data() + pos, n);
				}
			});
			EXPECT_EQ(0, std::memcmp(want.data(), got.data(), want.size() * sizeof(float)));
		}
	}
}

TEST(OnePole, default_is_identity_and_in_place_works)
{
	dsp::OnePole f;
	auto data = make_noise(11);
	const auto in = data;
	f.process_block(data.data(), data.data(), long(data.size()));
	EXPECT_EQ(in, data);

	auto g = make_1p();
	auto h = make_1p();
	std::vector<float> out(in.size());
	g.process_block(out.data(), in.data(), long(in.size()));
	data = in;
	h.process_block(data.data(), data.data(), long(data.size()));
	EXPECT_EQ(out, data);
}

TEST(OnePole, memory_operations)
{
	// Output history read back through b = 0, a1 = -1 (y = y1).
	auto read_y = [](dsp::OnePole f)
	{
		const float b[2] = { 0, 0 };
		const float a[2] = { 1, -1 };
		f.set_z_eq(b, a);
		float x = 0, y;
		f.process_block(&y, &x, 1);
		return y;
	};

	// All-negative feed-forward on a zero gives -0.0.
	const float b_neg[2] = { -1, -1 };
	const float a_neg[2] = { 1, 0 };
	dsp::OnePole f;
	f.set_z_eq(b_neg, a_neg);
	float x = 0, y;
	f.process_block(&y, &x, 1);
	ASSERT_TRUE(std::signbit(y));
	EXPECT_FALSE(f.check_denormal());
	f.kill_denormal();
	EXPECT_TRUE(f.check_denormal());
	EXPECT_FALSE(std::signbit(read_y(f)));

	dsp::OnePole g;
	x = 1e-40f;
	g.process_block(&y, &x, 1);
	EXPECT_FALSE(g.check_denormal());
	g.kill_denormal();
	EXPECT_EQ(0.f, read_y(g));
	x = 1e-30f;
	g.process_block(&y, &x, 1);
	g.kill_denormal();
	EXPECT_EQ(1e-30f, read_y(g));

	f.set_z_eq(B_1P, A_1P);
	x = 500;
	f.process_block(&y, &x, 1);
	f.clip_memory(100);
	EXPECT_EQ(100.f, read_y(f));
	x = -500;
	f.process_block(&y, &x, 1);
	f.clip_memory(100);
	EXPECT_EQ(-100.f, read_y(f));

	// set_mem_dc sets the input history only.
	const float b[2] = { 0, 1 };
	const float a[2] = { 1, 0 };
	dsp::OnePole d;
	d.set_z_eq(b, a);
	d.set_mem_dc(3);
	x = 0;
	d.process_block(&y, &x, 1);
	EXPECT_EQ(3.f, y);

	d.clear_buffers();
	d.set_mem_dc(0);
	d.process_block(&y, &x, 1);
	EXPECT_EQ(0.f, y);

	// Nothing happens for an empty block.
	float dst = 9;
	d.process_block(&dst, &x, 0);
	d.process_block_nd(&dst, &x, 0);
	EXPECT_EQ(9.f, dst);
}

// Two sections side by side against each run alone, through blocks of odd
// lengths so that both history slot orders are met, with different
// coefficients per section and a coefficient change between blocks.
// The side-by-side kernels, once per instruction set the processor has.
class BiquadKernelIsa : public ::testing::TestWithParam<bool>
{
protected:
	void SetUp() override
	{
		if (GetParam() && ! __builtin_cpu_supports("avx2"))
		{
			GTEST_SKIP() << "no AVX2";
		}
		dsp::KernelIsa::use_avx2(GetParam());
	}
	void TearDown() override { dsp::KernelIsa::use_avx2(false); }
};

INSTANTIATE_TEST_SUITE_P(Isa, BiquadKernelIsa, ::testing::Values(false, true),
	[](::testing::TestParamInfo<bool> const& info) { return info.param ? "avx2" : "sse2"; });

TEST_P(BiquadKernelIsa, two_sections_side_by_side_equal_each_run_alone)
{
	const auto in0 = make_noise(300, 2.f);
	const auto in1 = make_noise(300, 0.5f);
	const float b_hp[3] = { 0.8f, -1.6f, 0.8f };
	const float a_hp[3] = { 1, -1.56f, 0.64f };
	dsp::Biquad ref0 = make_lp();
	dsp::Biquad ref1;
	ref1.set_z_eq(b_hp, a_hp);
	dsp::Biquad f0 = ref0;
	dsp::Biquad f1 = ref1;
	std::vector<float> exp0 = in0;
	std::vector<float> exp1 = in1;
	std::vector<float> out0 = in0;
	std::vector<float> out1 = in1;

	// The first block alone takes each section to its other slot order.
	ref0.process_block(exp0.data(), 3);
	f0.process_block(out0.data(), 3);
	const long lens[] = { 0, 1, 2, 5, 64, 63, 7, 100 };
	long pos = 3;
	for (long len : lens)
	{
		ref0.process_block(exp0.data() + pos, len);
		ref1.process_block(exp1.data() + pos, len);
		dsp::Biquad::process_block_2ch(f0, out0.data() + pos, f1, out1.data() + pos, len);
		pos += len;
		if (len == 64)
		{
			ref1.set_z_eq(B_LP, A_LP);
			f1.set_z_eq(B_LP, A_LP);
		}
	}
	ASSERT_LE(pos, 300);
	EXPECT_EQ(exp0, out0);
	EXPECT_EQ(exp1, out1);
	EXPECT_EQ(read_mem_y(ref0), read_mem_y(f0));
	EXPECT_EQ(read_mem_y(ref1), read_mem_y(f1));
}

// Each count of lanes, the sections in both slot orders, each with its own
// coefficients, one changed between blocks, and block lengths around the
// passes of eight: the sections gathered from their objects each block, or
// kept in lanes from block to block (put in, new coefficients put as they
// change, taken back at the end), the lanes after the first nbr holding
// other state. A lane taken back passes its input.
TEST_P(BiquadKernelIsa, sections_in_lanes_equal_each_run_alone)
{
	const int nbr_arr[] = { 1, 2, 3, 5, 8 };
	for (bool kept_flag : { false, true })
	{
		for (int nbr : nbr_arr)
		{
			std::vector<dsp::Biquad> ref(static_cast<size_t>(nbr));
			std::vector<dsp::Biquad> flt(static_cast<size_t>(nbr));
			std::vector<std::vector<float> > exp(static_cast<size_t>(nbr));
			std::vector<std::vector<float> > out(static_cast<size_t>(nbr));
			for (int k = 0; k < nbr; ++k)
			{
				const float b[3] = { 0.1f + 0.01f * float(k), 0.2f, 0.1f - 0.005f * float(k) };
				const float a[3] = { 1, -1.2f + 0.03f * float(k), 0.5f - 0.02f * float(k) };
				ref[size_t(k)].set_z_eq(b, a);
				flt[size_t(k)] = ref[size_t(k)];
				exp[size_t(k)] = make_noise(400, 0.5f + float(k));
				out[size_t(k)] = exp[size_t(k)];
				// Odd sections start from the other slot order.
				if (k % 2 == 1)
				{
					ref[size_t(k)].process_block(exp[size_t(k)].data(), 3);
					flt[size_t(k)].process_block(out[size_t(k)].data(), 3);
				}
			}
			// Lanes after nbr keep what an earlier holder left in them.
			dsp::Biquad::LaneState st;
			for (int k = 0; k < dsp::Biquad::MAX_LANES; ++k)
			{
				st.put(k, flt[size_t(k % nbr)]);
			}
			const long lens[] = { 0, 1, 8, 5, 64, 63, 16, 100, 7 };
			long pos = 3;
			for (long len : lens)
			{
				dsp::Biquad* f_arr[dsp::Biquad::MAX_LANES];
				float* data_arr[dsp::Biquad::MAX_LANES];
				for (int k = 0; k < nbr; ++k)
				{
					ref[size_t(k)].process_block(exp[size_t(k)].data() + pos, len);
					f_arr[k] = &flt[size_t(k)];
					data_arr[k] = out[size_t(k)].data() + pos;
				}
				if (kept_flag)
				{
					dsp::Biquad::process_block_lanes(st, data_arr, nbr, len);
				}
				else
				{
					dsp::Biquad::process_block_lanes(f_arr, data_arr, nbr, len);
				}
				pos += len;
				if (len == 64)
				{
					ref[0].set_z_eq(B_LP, A_LP);
					flt[0].set_z_eq(B_LP, A_LP);
					st.put_eq(0, flt[0]);
				}
			}
			ASSERT_LE(pos, 400);
			for (int k = 0; kept_flag && k < nbr; ++k)
			{
				st.take(k, flt[size_t(k)]);
			}
			for (int k = 0; k < nbr; ++k)
			{
				EXPECT_EQ(exp[size_t(k)], out[size_t(k)]) << nbr << " lanes, section " << k << ", kept " << kept_flag;
				EXPECT_EQ(read_mem_y(ref[size_t(k)]), read_mem_y(flt[size_t(k)]))
					<< nbr << " lanes, section " << k << ", kept " << kept_flag;
			}
			if (kept_flag)
			{
				std::vector<float> in = make_noise(13, 1.f);
				std::vector<float> row = in;
				float* data_arr[] = { row.data() };
				dsp::Biquad::process_block_lanes(st, data_arr, 1, long(row.size()));
				EXPECT_EQ(in, row) << nbr << " lanes";
			}
		}
	}
}

TEST_P(BiquadKernelIsa, two_one_poles_on_integers_equal_each_run_alone)
{
	// 16-bit range integers, with full-scale steps that reach the rounding.
	std::vector<int> in0(300);
	std::vector<int> in1(300);
	const auto noise = make_noise(300, 1.f);
	for (size_t i = 0; i < in0.size(); ++i)
	{
		in0[i] = int(noise[i] * 32767);
		in1[i] = ((i / 7) % 2 == 0) ? 32767 : -32768 + int(i);
	}
	// A zero run makes the products signed zeros.
	std::fill(in0.begin() + 150, in0.begin() + 190, 0);
	const float scale0 = 1.0f / 16384;
	const float scale1 = 1.0f / 32768;
	const float b_dc[2] = { 0.997f, -0.997f };
	const float a_dc[2] = { 1, -0.9941f };
	dsp::OnePole ref0 = make_1p();
	dsp::OnePole ref1;
	ref1.set_z_eq(b_dc, a_dc);
	dsp::OnePole f0 = ref0;
	dsp::OnePole f1 = ref1;
	std::vector<float> exp0(300);
	std::vector<float> exp1(300);
	std::vector<float> out0(300);
	std::vector<float> out1(300);
	auto run_alone = [](dsp::OnePole& f, float* dst, const int* src, float scale, long n)
	{
		for (long i = 0; i < n; ++i)
		{
			dst[i] = float(src[i]) * scale;
		}
		f.process_block(dst, dst, n);
	};

	const long lens[] = { 0, 1, 2, 3, 5, 64, 63, 7, 100, 55 };
	long pos = 0;
	for (long len : lens)
	{
		run_alone(ref0, exp0.data() + pos, in0.data() + pos, scale0, len);
		run_alone(ref1, exp1.data() + pos, in1.data() + pos, scale1, len);
		dsp::OnePole::process_block_2ch_int(
			f0, out0.data() + pos, in0.data() + pos, scale0,
			f1, out1.data() + pos, in1.data() + pos, scale1, len
		);
		pos += len;
	}
	ASSERT_EQ(pos, 300);
	EXPECT_EQ(exp0, out0);
	EXPECT_EQ(exp1, out1);
	// The histories carry on alike.
	float next_exp[2];
	float next_out[2];
	const float one = 1;
	ref0.process_block(next_exp, &one, 1);
	ref1.process_block(next_exp + 1, &one, 1);
	f0.process_block(next_out, &one, 1);
	f1.process_block(next_out + 1, &one, 1);
	EXPECT_EQ(next_exp[0], next_out[0]);
	EXPECT_EQ(next_exp[1], next_out[1]);
}

// Each count of lanes, with its own coefficients, scale, input and history
// per section, blocks around the passes of eight, and a coefficient change
// between blocks; each lane on rows of its own, and each writing its floats
// over its own integers, as the synth core runs them; the sections gathered
// from their objects each block, or kept in lanes from block to block (the
// lanes after the first nbr holding other state). A lane taken back gives +0
// for 0.
TEST_P(BiquadKernelIsa, one_poles_on_integers_in_lanes_equal_each_run_alone)
{
	constexpr long LEN = 500;
	const int nbr_arr[] = { 1, 2, 3, 4, 7, 8 };
	for (const bool kept_flag : { false, true })
	{
		for (const bool in_place : { false, true })
		{
			for (int nbr : nbr_arr)
			{
				SCOPED_TRACE(in_place ? "in place" : "own rows");
				SCOPED_TRACE(kept_flag ? "kept in lanes" : "gathered");
				const size_t n = static_cast<size_t>(nbr);
				std::vector<dsp::OnePole> ref(n);
				std::vector<dsp::OnePole> flt(n);
				std::vector<std::vector<int> > in(n);
				std::vector<std::vector<float> > exp(n);
				std::vector<std::vector<float> > out(n);
				std::vector<float> scale(n);
				for (size_t k = 0; k < n; ++k)
				{
					const float b[2] = { 0.997f - 0.01f * float(k), -0.997f + 0.02f * float(k) };
					const float a[2] = { 1, -0.9941f + 0.05f * float(k) };
					ref[k].set_z_eq(b, a);
					// A history of its own: k samples of a step.
					for (size_t i = 0; i < k; ++i)
					{
						float y = 0;
						const float x = 0.25f * float(i + 1);
						ref[k].process_block(&y, &x, 1);
					}
					flt[k] = ref[k];
					scale[k] = (k % 2 == 0) ? 1.0f / 16384 : 1.0f / 32768;
					const auto noise = make_noise(LEN, 1.f + 0.1f * float(k));
					in[k].resize(LEN);
					for (size_t i = 0; i < size_t(LEN); ++i)
					{
						// 16-bit noise, full-scale steps that reach the rounding, and
						// a zero run for signed zeros.
						in[k][i] = (k % 3 == 1) ? (((i / 7) % 2 == 0) ? 32767 : -32768 + int(i))
						         : (i >= 100 + 10 * k && i < 160 + 10 * k) ? 0
						         : int(noise[i] * 32767);
					}
					exp[k].assign(LEN, 7.f);
					out[k].assign(LEN, 7.f);
				}
				// Lanes after nbr keep what an earlier holder left in them.
				dsp::OnePole::LaneState st;
				for (int k = 0; k < dsp::OnePole::MAX_LANES; ++k)
				{
					st.put(k, flt[size_t(k % nbr)]);
				}
				// In place: the integers, then the floats over them.
				std::vector<std::vector<int> > io = in;
				static_assert(sizeof(int) == sizeof(float));
				const long lens[] = { 0, 1, 8, 5, 64, 63, 16, 100, 7, 128, 3 };
				long pos = 0;
				for (long len : lens)
				{
					dsp::OnePole* f_arr[dsp::OnePole::MAX_LANES];
					float* dst_arr[dsp::OnePole::MAX_LANES];
					const int* src_arr[dsp::OnePole::MAX_LANES];
					for (size_t k = 0; k < n; ++k)
					{
						float* e = exp[k].data() + pos;
						for (long i = 0; i < len; ++i)
						{
							e[i] = float(in[k][size_t(pos + i)]) * scale[k];
						}
						ref[k].process_block(e, e, len);
						f_arr[k] = &flt[k];
						dst_arr[k] = in_place ? reinterpret_cast<float*>(io[k].data()) + pos : out[k].data() + pos;
						src_arr[k] = in_place ? io[k].data() + pos : in[k].data() + pos;
					}
					if (kept_flag)
					{
						dsp::OnePole::process_block_lanes_int(st, dst_arr, src_arr, scale.data(), nbr, len);
					}
					else
					{
						dsp::OnePole::process_block_lanes_int(f_arr, dst_arr, src_arr, scale.data(), nbr, len);
					}
					pos += len;
					// A section redesigned out of its lane, then put back.
					if (len == 64)
					{
						ref[n - 1].set_z_eq(B_1P, A_1P);
						if (kept_flag)
						{
							st.take(nbr - 1, flt[n - 1]);
						}
						flt[n - 1].set_z_eq(B_1P, A_1P);
						if (kept_flag)
						{
							st.put(nbr - 1, flt[n - 1]);
						}
					}
				}
				ASSERT_LE(pos, LEN);
				for (int k = 0; kept_flag && k < nbr; ++k)
				{
					st.take(k, flt[size_t(k)]);
				}
				if (kept_flag)
				{
					// A lane taken back gives +0 for 0.
					const int zero_arr[9] = {};
					float row[9];
					float* row_arr[] = { row };
					const int* zero_row_arr[] = { zero_arr };
					dsp::OnePole::process_block_lanes_int(st, row_arr, zero_row_arr, scale.data(), 1, 9);
					for (float y : row)
					{
						ASSERT_TRUE(y == 0 && ! std::signbit(y)) << nbr << " lanes";
					}
				}
				for (size_t k = 0; k < n; ++k)
				{
					if (in_place)
					{
						std::memcpy(out[k].data(), io[k].data(), size_t(pos) * sizeof(float));
						// Nothing written past the blocks.
						EXPECT_TRUE(std::equal(io[k].begin() + pos, io[k].end(), in[k].begin() + pos)) << nbr << " lanes, section " << k;
					}
					for (long i = 0; i < (in_place ? pos : LEN); ++i)
					{
						// Same bits, signed zeros included; past pos both keep 7.
						const size_t u = size_t(i);
						ASSERT_EQ(std::signbit(exp[k][u]), std::signbit(out[k][u])) << nbr << " lanes, section " << k << ' ' << i;
						ASSERT_EQ(exp[k][u], out[k][u]) << nbr << " lanes, section " << k << ' ' << i;
					}
					// The histories carry on alike.
					const float one = 1;
					float next_exp = 0;
					float next_out = 0;
					ref[k].process_block(&next_exp, &one, 1);
					flt[k].process_block(&next_out, &one, 1);
					EXPECT_EQ(next_exp, next_out) << nbr << " lanes, section " << k;
				}
			}
		}
	}
}
