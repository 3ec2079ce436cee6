#include "dsp/Interpolator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

namespace
{

typedef dsp::Interpolator::CubicHermite Hermite;

// Random 16-bit data reaching both ends of the range, read from index 0 on
// with room on both sides.
std::vector<int16_t> make_noise(unsigned seed)
{
	std::mt19937 rng(seed);
	std::vector<int16_t> table(4096 + 8);
	for (auto& x : table)
	{
		x = int16_t(std::uniform_int_distribution<int>(-32768, 32767)(rng));
	}
	return table;
}

// Steps on both sides of 1, where the kernels change their way of reading,
// from still to near 4 (32.32).
const int64_t step_arr[] = {
	0, 1, 0x7FFFFFFF, 0x80000000LL, 0xFF3B6459LL, 0xFFFFFFFFLL, 0x100000000LL, 0x100000001LL,
	0x180000000LL, 0x200000000LL, 0x3FFFFFFF0LL
};
// Fractions of the start position.
const uint32_t frac_arr[] = { 0, 1, 0x80000000u, 0xC1234567u, 0xFFFFFFFFu };
// Run lengths around the passes of eight, and a few long ones.
std::vector<long> make_lengths()
{
	std::vector<long> len_arr;
	for (long n = 1; n <= 40; ++n)
	{
		len_arr.push_back(n);
	}
	len_arr.insert(len_arr.end(), { 255, 256, 341 });
	return len_arr;
}

// The crossfade of two heads by the sample formula, as the kernels must give it.
std::vector<int32_t> fade_by_formula(
	int16_t const* base, int64_t p_in, int64_t step_in, int64_t p_out, int64_t step_out,
	int32_t g_in, int32_t g_out, int32_t g_step, long len
)
{
	std::vector<int32_t> ref(len + 1, 1000);
	for (long j = 0; j < len; ++j)
	{
		const int64_t v_in = Hermite::interpolate(base, int32_t(p_in >> 32), uint32_t(p_in));
		const int64_t v_out = Hermite::interpolate(base, int32_t(p_out >> 32), uint32_t(p_out));
		const int64_t gc = int64_t(g_in) + j * g_step;
		const int64_t go = int64_t(g_out) - j * g_step;
		ref[j] = int32_t((gc * v_in) >> 14) + int32_t((go * v_out) >> 14);
		p_in += step_in;
		p_out += step_out;
	}
	return ref;
}

// The block kernel against the one-sample formula, on random data that
// reaches both ends of the 16-bit range, for writing and for mixing.
TEST(InterpolatorHermiteBlock, equals_the_sample_formula_bit_for_bit)
{
	std::mt19937 rng(28);
	std::vector<int16_t> table(4096 + 8);
	for (auto& x : table)
	{
		x = int16_t(std::uniform_int_distribution<int>(-32768, 32767)(rng));
	}
	table[100] = -32768;
	table[101] = 32767;
	table[102] = -32768;
	table[103] = 32767;
	int16_t const* base = table.data() + 4;

	struct Case { int64_t pos; int64_t step; long len; };
	const Case cases[] = {
		{ int64_t(98) << 32, int64_t(1) << 30, 67 },               // across the extremes
		{ int64_t(5) << 32 | 0xFFFFFFFFLL, int64_t(3) << 31, 64 }, // fraction near 1
		{ int64_t(10) << 32, int64_t(1) << 32, 3 },                // shorter than a pass
		{ int64_t(2000) << 32 | 0x80000000LL, -(int64_t(7) << 29), 130 },
		{ int64_t(1) << 32, 0x1FFFFFFFFLL, 1000 },                 // the largest step in use
		{ int64_t(40) << 32, 12345, 0 },
		{ int64_t(300) << 32 | 0x7FFFFFFFLL, 0x17FFFFFFFLL, 13 },  // all three paths
	};
	// Each instruction set the processor has.
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		for (const Case& cs : cases)
		{
			for (int mix = 0; mix < 2; ++mix)
			{
				std::vector<int32_t> ref(cs.len + 1, 1000);
				std::vector<int32_t> out(cs.len + 1, 1000);
				int64_t pos = cs.pos;
				for (long i = 0; i < cs.len; ++i)
				{
					const int32_t v = Hermite::interpolate(base, int32_t(pos >> 32), uint32_t(pos));
					ref[i] = mix ? ref[i] + v : v;
					pos += cs.step;
				}
				const int64_t end = mix
					? Hermite::interpolate_block<true>(base, cs.pos, cs.step, out.data(), cs.len)
					: Hermite::interpolate_block<false>(base, cs.pos, cs.step, out.data(), cs.len);
				EXPECT_EQ(pos, end);
				EXPECT_EQ(ref, out) << "len " << cs.len << " mix " << mix << " avx2 " << isa;
			}
		}
	}
	dsp::KernelIsa::use_avx2(false);
}

// The one-pass crossfade of two heads against the two sample formulas and the
// Q14 products, each length around the passes of eight; gains that would
// leave the kernel's 32-bit products (2^15 in magnitude) are refused and leave
// the output as it was.
TEST(InterpolatorHermiteFade, equals_the_crossfade_of_the_sample_formulas)
{
	std::mt19937 rng(71);
	std::vector<int16_t> table(4096 + 8);
	for (auto& x : table)
	{
		x = int16_t(std::uniform_int_distribution<int>(-32768, 32767)(rng));
	}
	// Alternating extremes: the cubic overshoots the 16-bit range there.
	for (int k = 3000; k < 3040; ++k)
	{
		table[k] = (k & 1) ? int16_t(32767) : int16_t(-32768);
	}
	int16_t const* base = table.data() + 4;

	struct Head { int64_t pos; int64_t step; };
	struct Case { Head in; Head out; int32_t g_in; int32_t g_out; int32_t g_step; long len; bool fits; };
	const Case cases[] = {
		{ { int64_t(98) << 32, int64_t(1) << 30 }, { int64_t(700) << 32 | 0x80000000LL, int64_t(3) << 31 }, 0, 16384, 256, 64, true },
		{ { int64_t(5) << 32 | 0xFFFFFFFFLL, 0x1FFFFFFFFLL }, { int64_t(1500) << 32, int64_t(1) << 32 }, -300, 16684, 512, 1, true },
		{ { int64_t(10) << 32, int64_t(1) << 32 }, { int64_t(10) << 32, int64_t(1) << 32 }, 8000, 8384, 100, 7, true },
		{ { int64_t(2000) << 32, -(int64_t(7) << 29) }, { int64_t(3000) << 32 | 12345, int64_t(5) << 30 }, 16000, 384, 32768, 8, false },
		{ { int64_t(40) << 32, 12345 }, { int64_t(41) << 32, 54321 }, 100, 200, 3, 13, true },
		{ { int64_t(300) << 32 | 0x7FFFFFFFLL, 0x17FFFFFFFLL }, { int64_t(900) << 32, 0x10000FFFFLL }, 20000, -3616, -64, 255, true },
		{ { int64_t(50) << 32, int64_t(1) << 32 }, { int64_t(60) << 32, int64_t(1) << 32 }, 0, 0, 0, 0, true },
		// The largest gains of the kernel, and the first beyond them, on
		// the overshooting extremes.
		{ { int64_t(2999) << 32 | 0x80000000LL, int64_t(1) << 31 }, { int64_t(3001) << 32 | 0x40000000LL, int64_t(1) << 31 }, 32767, -32767, 0, 24, true },
		{ { int64_t(2999) << 32 | 0x80000000LL, int64_t(1) << 31 }, { int64_t(3001) << 32 | 0x40000000LL, int64_t(1) << 31 }, 32760, -32768, 1, 24, false },
		{ { int64_t(3000) << 32 | 0xC0000000LL, 0x1C0000000LL }, { int64_t(2998) << 32, int64_t(1) << 32 }, -32767, 32700, 1, 17, true },
		{ { int64_t(50) << 32, int64_t(1) << 32 }, { int64_t(60) << 32, int64_t(1) << 32 }, INT32_MAX - 100, 0, 50, 9, false },
		{ { int64_t(50) << 32, int64_t(1) << 32 }, { int64_t(60) << 32, int64_t(1) << 32 }, 0, INT32_MIN + 10, 5, 4, false },
	};
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		for (const Case& cs : cases)
		{
			const std::vector<int32_t> ref = fade_by_formula(
				base, cs.in.pos, cs.in.step, cs.out.pos, cs.out.step, cs.g_in, cs.g_out, cs.g_step, cs.len
			);
			std::vector<int32_t> out(cs.len + 1, 1000);
			const bool done_flag = Hermite::interpolate_fade_block(
				base, cs.in.pos, cs.in.step, base, cs.out.pos, cs.out.step,
				cs.g_in, cs.g_out, cs.g_step, out.data(), cs.len
			);
			EXPECT_EQ(isa == 1 && cs.fits, done_flag) << "len " << cs.len << " avx2 " << isa;
			if (done_flag)
			{
				EXPECT_EQ(ref, out) << "len " << cs.len;
			}
			else
			{
				EXPECT_EQ(std::vector<int32_t>(cs.len + 1, 1000), out) << "len " << cs.len;
			}
		}
	}
	dsp::KernelIsa::use_avx2(false);
}

// Every step, start fraction and run length of the tables, written and
// mixed, each instruction set against the sample formula.
TEST(InterpolatorHermiteBlock, equals_the_sample_formula_over_steps_starts_and_lengths)
{
	const std::vector<int16_t> table = make_noise(33);
	int16_t const* base = table.data() + 4;
	const std::vector<long> len_arr = make_lengths();
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		for (int64_t step : step_arr)
		{
			for (uint32_t frac : frac_arr)
			{
				const int64_t start = int64_t(20) << 32 | frac;
				for (long len : len_arr)
				{
					for (int mix = 0; mix < 2; ++mix)
					{
						std::vector<int32_t> ref(len + 1, -77);
						std::vector<int32_t> out(len + 1, -77);
						int64_t pos = start;
						for (long i = 0; i < len; ++i)
						{
							const int32_t v = Hermite::interpolate(base, int32_t(pos >> 32), uint32_t(pos));
							ref[i] = mix ? ref[i] + v : v;
							pos += step;
						}
						const int64_t end = mix
							? Hermite::interpolate_block<true>(base, start, step, out.data(), len)
							: Hermite::interpolate_block<false>(base, start, step, out.data(), len);
						ASSERT_EQ(pos, end);
						ASSERT_EQ(ref, out) << "step " << step << " frac " << frac << " len " << len
							<< " mix " << mix << " avx2 " << isa;
					}
				}
			}
		}
	}
	dsp::KernelIsa::use_avx2(false);
}

// Both heads over the steps of the table, each with its own step, start
// fraction and gains, at each run length, against the crossfade of the
// sample formulas.
TEST(InterpolatorHermiteFade, equals_the_crossfade_over_steps_starts_and_lengths)
{
	const std::vector<int16_t> table = make_noise(72);
	int16_t const* base = table.data() + 4;
	const std::vector<long> len_arr = make_lengths();
	struct Gains { int32_t g_in; int32_t g_out; int32_t g_step; };
	// Each crossfade stays within the kernel's gains over the longest run.
	const Gains gains_arr[] = { { 0, 16384, 48 }, { -700, 17084, 51 }, { 16384, 0, -5 }, { 9000, 7384, 0 } };
	const size_t nbr_steps = std::size(step_arr);
	const size_t nbr_fracs = std::size(frac_arr);
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		for (size_t s = 0; s < nbr_steps; ++s)
		{
			// The other head with each step once, near or far.
			for (size_t t = 0; t < nbr_steps; t += 3)
			{
				const int64_t step_in = step_arr[s];
				const int64_t step_out = step_arr[(s + t) % nbr_steps];
				const int64_t pos_in = int64_t(30) << 32 | frac_arr[s % nbr_fracs];
				const int64_t pos_out = int64_t(1900) << 32 | frac_arr[(s + t + 2) % nbr_fracs];
				const Gains& g = gains_arr[(s + t) % std::size(gains_arr)];
				for (long len : len_arr)
				{
					const std::vector<int32_t> ref =
						fade_by_formula(base, pos_in, step_in, pos_out, step_out, g.g_in, g.g_out, g.g_step, len);
					std::vector<int32_t> out(len + 1, 1000);
					const bool done_flag = Hermite::interpolate_fade_block(
						base, pos_in, step_in, base, pos_out, step_out, g.g_in, g.g_out, g.g_step, out.data(), len
					);
					// Without the kernel the caller crossfades the heads itself.
					ASSERT_EQ(isa == 1, done_flag);
					if (done_flag)
					{
						ASSERT_EQ(ref, out) << "steps " << step_in << " " << step_out << " len " << len;
					}
				}
			}
		}
	}
	dsp::KernelIsa::use_avx2(false);
}

}  // namespace
