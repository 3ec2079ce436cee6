/*
 * Checks the level scans of single rows and of row pairs, and the search for non-finite values,
 * under each instruction set isa_list() gives. Blocks are filled with values under the level, then
 * one sample is changed, so each expected answer hangs on that sample alone. The kernel set is
 * chosen before any scan runs, as the choice is global to the scans that follow.
 */
#include "dsp/KernelIsa.h"
#include "dsp/LevelScan.h"
#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using dsp_test::IsaRestore;
using dsp_test::isa_list;

namespace
{

constexpr float LVL = 1e-9f;

// The two answers are kept apart because they differ for finite samples: the largest float reaches
// the level but is not broken, while NaN and both infinities must give true for both.
struct Sample
{
	const char* _name;
	float _val;
	bool _reaches_flag;
	bool _non_finite_flag;
};

// One such sample among quiet ones, at every place of blocks whose lengths
// fall on and beside the vector and round sizes: each place is looked at.
TEST(LevelScan, finds_one_loud_or_broken_sample_wherever_it_sits)
{
	IsaRestore restore;
	const float inf = std::numeric_limits<float>::infinity();
	// The level itself counts and its nearest float below does not, so the comparison is "at
	// least", on magnitude. NaN needs care in a kernel, since a plain ordered comparison with it
	// is false.
	const Sample sample_arr[] =
	{
		{ "the level", LVL, true, false },
		{ "just below", std::nextafter(LVL, 0.0f), false, false },
		{ "the level negated", -LVL, true, false },
		{ "largest float", -std::numeric_limits<float>::max(), true, false },
		{ "NaN", std::numeric_limits<float>::quiet_NaN(), true, true },
		{ "plus infinity", inf, true, true },
		{ "minus infinity", -inf, true, true },
		{ "minus zero", -0.0f, false, false },
		{ "denormal", std::numeric_limits<float>::denorm_min(), false, false },
	};
	for (bool avx2_flag : isa_list())
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		for (long len : { 1L, 3L, 4L, 5L, 8L, 15L, 16L, 17L, 31L, 32L, 33L, 63L, 64L, 65L, 100L })
		{
			for (Sample const& s : sample_arr)
			{
				for (long pos = 0; pos < len; ++pos)
				{
					std::vector<float> data(size_t(len), 3e-10f);
					data[size_t(pos)] = s._val;
					SCOPED_TRACE(std::string(s._name) + " at " + std::to_string(pos) + " of " + std::to_string(len)
					             + (avx2_flag ? " AVX2" : " SSE2"));
					ASSERT_EQ(dsp::LevelScan::reaches(data.data(), len, LVL), s._reaches_flag);
					ASSERT_EQ(dsp::LevelScan::has_non_finite(data.data(), len), s._non_finite_flag);
					// In either of two rows, the other quiet.
					const std::vector<float> quiet(size_t(len), -3e-10f);
					ASSERT_EQ(dsp::LevelScan::reaches_either(data.data(), quiet.data(), len, LVL), s._reaches_flag);
					ASSERT_EQ(dsp::LevelScan::reaches_either(quiet.data(), data.data(), len, LVL), s._reaches_flag);
				}
			}
		}
	}
}

TEST(LevelScan, an_empty_or_quiet_block_reaches_nothing)
{
	IsaRestore restore;
	for (bool avx2_flag : isa_list())
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		// 0.9 of the level in magnitude: two samples added together would pass it, so each must be
		// judged alone.
		std::vector<float> data(77, -9e-10f);
		EXPECT_FALSE(dsp::LevelScan::reaches(data.data(), 0, LVL));
		EXPECT_FALSE(dsp::LevelScan::reaches(data.data(), 77, LVL));
		EXPECT_FALSE(dsp::LevelScan::has_non_finite(data.data(), 77));
		// Only the samples asked for are read.
		data[76] = 1;
		EXPECT_FALSE(dsp::LevelScan::reaches(data.data(), 76, LVL));
		EXPECT_TRUE(dsp::LevelScan::reaches(data.data(), 77, LVL));
		const std::vector<float> quiet(77, 9e-10f);
		EXPECT_FALSE(dsp::LevelScan::reaches_either(quiet.data(), quiet.data(), 0, LVL));
		EXPECT_FALSE(dsp::LevelScan::reaches_either(quiet.data(), data.data(), 76, LVL));
		EXPECT_TRUE(dsp::LevelScan::reaches_either(quiet.data(), data.data(), 77, LVL));
		EXPECT_TRUE(dsp::LevelScan::reaches_either(data.data(), quiet.data(), 77, LVL));
	}
}

}  // namespace
