#include "dsp/BasicMixing.h"
#include "dsp/Biquad.h"
#include "dsp/DcBiquad2ch.h"
#include "dsp/EnvRCSection.h"
#include "dsp/KernelIsa.h"
#include "dsp/OnePole.h"
#include "dsp/StereoLevel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

struct DcBiquadPair
{
	dsp::OnePole _dc0;
	dsp::OnePole _dc1;
	dsp::Biquad _f0;
	dsp::Biquad _f1;
};

DcBiquadPair make_dc_biquad_pair()
{
	DcBiquadPair c;
	const float dc_b[2] = { 0.995f, -0.995f };
	const float dc_a[2] = { 1, -0.99f };
	const float dc_b1[2] = { 0.98f, -0.97f };
	const float dc_a1[2] = { 1, -0.95f };
	c._dc0.set_z_eq(dc_b, dc_a);
	c._dc1.set_z_eq(dc_b1, dc_a1);
	const float lp_b[3] = { 0.0201f, 0.0402f, 0.0201f };
	const float lp_a[3] = { 1, -1.561f, 0.6414f };
	const float hp_b[3] = { 0.8f, -1.6f, 0.8f };
	const float hp_a[3] = { 1, -1.56f, 0.64f };
	c._f0.set_z_eq(lp_b, lp_a);
	c._f1.set_z_eq(hp_b, hp_a);
	// A block of one before the first takes the first biquad to its other
	// history slot order.
	float x = 0.25f;
	c._f0.process_block(&x, 1);
	return c;
}

std::vector<int> make_int_row(long n, uint32_t seed)
{
	std::vector<int> v(n);
	for (auto& x : v)
	{
		seed = seed * 1664525u + 1013904223u;
		x = int(seed >> 11) - (1 << 20);
	}
	return v;
}

// The passes the fused one replaces, in the core's order. dst lies over src.
void run_dc_biquad_apart(DcBiquadPair& c, float* dst0, float* dst1, float const* add, float add_gain, dsp::StereoLevel const* mix, long n)
{
	dsp::OnePole::process_block_2ch_int(
		c._dc0, dst0, reinterpret_cast<int const*>(dst0), 1.0f / 16384,
		c._dc1, dst1, reinterpret_cast<int const*>(dst1), 1.0f / 32768, n
	);
	if (mix != nullptr)
	{
		dsp::BasicMixing::copy_mat_2_2_v(dst0, dst1, dst0, dst1, n, *mix);
	}
	if (add != nullptr)
	{
		dsp::BasicMixing::mix_1_1_v(dst0, add, n, add_gain);
	}
	// Each biquad alone: the fused pass shares its two-channel step with
	// process_block_2ch, so that kernel would not show a fault of the step.
	c._f0.process_block(dst0, n);
	c._f1.process_block(dst1, n);
}

// The amplifier's passes after the filters: the envelope's block, then
// the voice's mix of its rows under a steady gain.
void run_amp_apart(dsp::DcBiquad2ch::Amp& amp, float const* y0, float const* y1, long n)
{
	std::vector<float> env(n);
	amp._state = dsp::EnvRCSection::render_decay(env.data(), n, amp._state, amp._offset, amp._coef);
	for (long i = 0; i < n; ++i)
	{
		const float e = env[i] * amp._gain;
		amp._bus0[i] += y0[i] * e;
		amp._bus1[i] += y1[i] * e;
		if (amp._sub != nullptr)
		{
			const float s = amp._sub[i] * e;
			if (amp._bus_rm != nullptr)
			{
				amp._bus_rm[i] *= 1 + s;
			}
			amp._bus_sub[i] += s;
		}
	}
}

void run_dc_biquad_fused(
	DcBiquadPair& c, float* dst0, float* dst1, float const* add, float add_gain, dsp::StereoLevel const* mix, long n,
	dsp::DcBiquad2ch::Amp* amp = nullptr
)
{
	dsp::DcBiquad2ch::Rows rows;
	rows._src0 = reinterpret_cast<int const*>(dst0);
	rows._src1 = reinterpret_cast<int const*>(dst1);
	rows._dst0 = dst0;
	rows._dst1 = dst1;
	rows._add = add;
	rows._add_gain = add_gain;
	rows._scale0 = 1.0f / 16384;
	rows._scale1 = 1.0f / 32768;
	rows._mix = mix;
	rows._amp = amp;
	dsp::DcBiquad2ch::process_block(c._dc0, c._dc1, c._f0, c._f1, rows, n);
}

bool same_float_bits(std::vector<float> const& a, std::vector<float> const& b)
{
	return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

// Rows of integers read over by floats, as the core lays them out.
std::vector<float> as_float_rows(std::vector<int> const& ints)
{
	std::vector<float> v(ints.size());
	if (! ints.empty())
	{
		std::memcpy(v.data(), ints.data(), ints.size() * sizeof(int));
	}
	return v;
}

dsp::StereoLevel make_level()
{
	dsp::StereoLevel lvl;
	lvl._l2l = 0.7f;
	lvl._l2r = 0.3f;
	lvl._r2l = -0.45f;
	lvl._r2r = 1.1f;
	return lvl;
}

// SSE2, and AVX2 where the processor has it.
std::vector<bool> usable_isas()
{
	std::vector<bool> isa_arr { false };
	if (__builtin_cpu_supports("avx2"))
	{
		isa_arr.push_back(true);
	}
	return isa_arr;
}

// One more block of the separate passes from both: a state written back
// wrong shows there.
void expect_states_carried(DcBiquadPair& ref, DcBiquadPair& fused)
{
	std::vector<float> exp0 = as_float_rows(make_int_row(9, 77));
	std::vector<float> exp1 = as_float_rows(make_int_row(9, 78));
	std::vector<float> out0 = exp0;
	std::vector<float> out1 = exp1;
	run_dc_biquad_apart(ref, exp0.data(), exp1.data(), nullptr, 0, nullptr, 9);
	run_dc_biquad_apart(fused, out0.data(), out1.data(), nullptr, 0, nullptr, 9);
	EXPECT_TRUE(same_float_bits(exp0, out0)) << "states carried, channel 0";
	EXPECT_TRUE(same_float_bits(exp1, out1)) << "states carried, channel 1";
}

}  // namespace

// Each layout of blocks, with and without the matrix and the added row, on
// both instruction sets of the separate kernels: the same bits in every
// block, and states that carry on alike into a block of the separate passes.
TEST(DcBiquad2ch, equals_the_separate_passes_bit_for_bit)
{
	struct Layout
	{
		const char* _name;
		std::vector<long> _lens;
	};
	const Layout layout_arr[] = {
		{ "one", { 1 } },
		{ "three then ones", { 3, 1, 1, 3 } },
		{ "sixteens", { 16, 16, 16 } },
		{ "sixty-fours", { 64, 64 } },
		{ "long", { 4093 } },
		{ "mixed", { 0, 5, 64, 17, 1, 4096 } },
		// Tails of one to three frames after runs of four, and runs of four
		// after a tail.
		{ "tails", { 2, 4, 7, 6, 5, 8, 11 } },
	};
	const dsp::StereoLevel lvl = make_level();
	const std::vector<bool> isa_arr = usable_isas();
	for (const bool avx2 : isa_arr)
	{
		dsp::KernelIsa::use_avx2(avx2);
		for (Layout const& layout : layout_arr)
		{
			for (const bool mix_flag : { false, true })
			{
				for (const bool add_flag : { false, true })
				{
					SCOPED_TRACE(::testing::Message() << layout._name << (avx2 ? " avx2" : " sse2")
						<< (mix_flag ? " mix" : "") << (add_flag ? " add" : ""));
					DcBiquadPair ref = make_dc_biquad_pair();
					DcBiquadPair fused = ref;
					uint32_t seed = 1;
					for (const long n : layout._lens)
					{
						const auto ints0 = make_int_row(n, seed);
						const auto ints1 = make_int_row(n, seed + 7);
						const auto add_ints = make_int_row(n, seed + 13);
						std::vector<float> add_f(n);
						for (long i = 0; i < n; ++i)
						{
							add_f[i] = float(add_ints[i]) / 65536;
						}
						seed += 101;
						std::vector<float> exp0 = as_float_rows(ints0);
						std::vector<float> exp1 = as_float_rows(ints1);
						std::vector<float> out0 = exp0;
						std::vector<float> out1 = exp1;
						float const* add_ptr = add_flag ? add_f.data() : nullptr;
						dsp::StereoLevel const* mix_ptr = mix_flag ? &lvl : nullptr;
						run_dc_biquad_apart(ref, exp0.data(), exp1.data(), add_ptr, 0.6f, mix_ptr, n);
						run_dc_biquad_fused(fused, out0.data(), out1.data(), add_ptr, 0.6f, mix_ptr, n);
						EXPECT_TRUE(same_float_bits(exp0, out0)) << "channel 0, block of " << n;
						EXPECT_TRUE(same_float_bits(exp1, out1)) << "channel 1, block of " << n;
					}
					expect_states_carried(ref, fused);
				}
			}
		}
	}
	dsp::KernelIsa::use_avx2(false);
}

// The amplifier in the pass against the filters' passes then the envelope's
// block and the mix, over the same block layouts: rising and falling
// envelopes, with and without the sub's buses, the matrix and the added row.
// Buses, the envelope's state and the filters' states carried into the next
// block must match bit for bit, and nothing past a block's end is written.
TEST(DcBiquad2ch, its_amplifier_equals_the_envelope_and_mix_passes_bit_for_bit)
{
	struct Env
	{
		const char* _name;
		double _state;
		double _offset;
		double _coef;
	};
	const Env env_arr[] = {
		{ "falling", 0.55, 0.25, 0.9993 },
		{ "rising", -1.2, 1.5, 0.985 },
	};
	const std::vector<long> layout_arr[] = {
		{ 1 }, { 3, 1, 1, 3 }, { 16, 16 }, { 64, 64 }, { 0, 5, 64, 17, 1, 4093 }, { 2, 4, 7, 6, 5, 8, 11 },
	};
	constexpr long GUARD = 4;
	const dsp::StereoLevel lvl = make_level();
	const std::vector<bool> isa_arr = usable_isas();
	for (const bool avx2 : isa_arr)
	{
		dsp::KernelIsa::use_avx2(avx2);
		for (auto const& lens : layout_arr)
		{
			for (Env const& env : env_arr)
			{
				// The sub with the ring-modulation bus, and without it (flag 8),
				// which stays as it is.
				for (int flags = 0; flags < 12; ++flags)
				{
					const bool mix_flag = (flags & 1) != 0;
					const bool add_flag = (flags & 2) != 0;
					const bool sub_flag = (flags & 12) != 0;
					const bool rm_flag = (flags & 4) != 0;
					SCOPED_TRACE(::testing::Message() << env._name << " in blocks of " << ::testing::PrintToString(lens)
						<< (avx2 ? " avx2" : " sse2") << (mix_flag ? " mix" : "") << (add_flag ? " add" : "")
						<< (sub_flag ? " sub" : "") << (rm_flag ? " ring" : ""));
					DcBiquadPair ref = make_dc_biquad_pair();
					DcBiquadPair fused = ref;
					double ref_state = env._state;
					double fused_state = env._state;
					uint32_t seed = 3;
					for (const long n : lens)
					{
						std::vector<float> exp0 = as_float_rows(make_int_row(n, seed));
						std::vector<float> exp1 = as_float_rows(make_int_row(n, seed + 7));
						std::vector<float> out0 = exp0;
						std::vector<float> out1 = exp1;
						std::vector<float> add_f(n);
						std::vector<float> sub_f(n);
						const auto add_ints = make_int_row(n, seed + 13);
						for (long i = 0; i < n; ++i)
						{
							add_f[i] = float(add_ints[i]) / 65536;
							sub_f[i] = float(add_ints[n - 1 - i]) / 1048576;
						}
						// Buses 0, 1, sub and ring, with guards past the end.
						std::vector<float> exp_bus[4];
						for (int b = 0; b < 4; ++b)
						{
							const auto ints = make_int_row(n + GUARD, seed + 19 + b);
							exp_bus[b].resize(n + GUARD);
							for (long i = 0; i < n + GUARD; ++i)
							{
								exp_bus[b][i] = float(ints[i]) / 4194304 + ((b == 3) ? 1.0f : 0.0f);
							}
						}
						std::vector<float> out_bus[4] = { exp_bus[0], exp_bus[1], exp_bus[2], exp_bus[3] };
						seed += 101;
						auto make_amp = [&](std::vector<float>* bus, double state) {
							dsp::DcBiquad2ch::Amp amp;
							amp._state = state;
							amp._offset = env._offset;
							amp._coef = env._coef;
							amp._gain = 0.8f;
							amp._bus0 = bus[0].data();
							amp._bus1 = bus[1].data();
							if (sub_flag)
							{
								amp._sub = sub_f.data();
								amp._bus_sub = bus[2].data();
								amp._bus_rm = rm_flag ? bus[3].data() : nullptr;
							}
							return amp;
						};
						dsp::DcBiquad2ch::Amp ref_amp = make_amp(exp_bus, ref_state);
						dsp::DcBiquad2ch::Amp fused_amp = make_amp(out_bus, fused_state);
						float const* add_ptr = add_flag ? add_f.data() : nullptr;
						dsp::StereoLevel const* mix_ptr = mix_flag ? &lvl : nullptr;
						run_dc_biquad_apart(ref, exp0.data(), exp1.data(), add_ptr, 0.6f, mix_ptr, n);
						run_amp_apart(ref_amp, exp0.data(), exp1.data(), n);
						run_dc_biquad_fused(fused, out0.data(), out1.data(), add_ptr, 0.6f, mix_ptr, n, &fused_amp);
						for (int b = 0; b < 4; ++b)
						{
							EXPECT_TRUE(same_float_bits(exp_bus[b], out_bus[b])) << "bus " << b << ", block of " << n;
						}
						ref_state = ref_amp._state;
						fused_state = fused_amp._state;
						EXPECT_EQ(0, std::memcmp(&ref_state, &fused_state, sizeof(double))) << "envelope, block of " << n;
					}
					expect_states_carried(ref, fused);
				}
			}
		}
	}
	dsp::KernelIsa::use_avx2(false);
}
