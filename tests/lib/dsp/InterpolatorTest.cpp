#include "dsp/Interpolator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{

typedef dsp::Interpolator::CubicHermite Hermite;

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

}  // namespace
