/*
 * Pins down the noise generator's exact sequence and checks that it depends only on how many
 * samples have been drawn or skipped, not on how calls are split. Twin generators are driven along
 * different routes and must then produce equal samples. The level tests check the range that a
 * requested level leads to.
 */
#include "dsp/GenWhiteNoiseFast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using dsp::GenWhiteNoiseFast;

TEST(GenWhiteNoiseFast, first_samples_after_construction)
{
	GenWhiteNoiseFast gen;
	std::vector<float> d(5);
	gen.process_block(d.data(), 5);
	EXPECT_EQ((std::vector<float> { 0.5f, 0.625f, -0.8359375f, 0.82421875f, -0.6484375f }), d);
}

TEST(GenWhiteNoiseFast, split_blocks_and_mix_continue_the_same_sequence)
{
	GenWhiteNoiseFast whole;
	GenWhiteNoiseFast split;
	std::vector<float> a(100);
	std::vector<float> b(100);
	whole.process_block(a.data(), 100);
	split.process_block(b.data(), 1);
	// A block of length 0 must not advance the generator, or the remaining 99 samples would be
	// shifted.
	split.process_block(b.data() + 1, 0);
	split.process_block(b.data() + 1, 99);
	EXPECT_EQ(a, b);

	GenWhiteNoiseFast mix;
	std::vector<float> m(100, 1.f);
	mix.process_block_mix(m.data(), 100);
	for (size_t i = 0; i < m.size(); ++i)
	{
		EXPECT_EQ(1.f + a[i], m[i]);
	}
}

TEST(GenWhiteNoiseFast, a_skip_leaves_the_generator_where_drawing_as_many_samples_would)
{
	for (const long n : { 0L, 1L, 2L, 3L, 63L, 64L, 65L, 128L, 1000L, 70001L })
	{
		GenWhiteNoiseFast drawn;
		GenWhiteNoiseFast skipped;
		std::vector<float> d(size_t(n) + 8);
		drawn.process_block(d.data(), n);
		skipped.skip(n);
		std::vector<float> a(8);
		std::vector<float> b(8);
		// Equal state is judged by the next 8 samples of both generators.
		drawn.process_block(a.data(), 8);
		skipped.process_block(b.data(), 8);
		EXPECT_EQ(a, b) << n;
	}
	// Nothing to skip: the generator stays.
	GenWhiteNoiseFast still;
	GenWhiteNoiseFast fresh;
	still.skip(-5);
	std::vector<float> a(4);
	std::vector<float> b(4);
	still.process_block(a.data(), 4);
	fresh.process_block(b.data(), 4);
	EXPECT_EQ(a, b);
}

TEST(GenWhiteNoiseFast, rough_level_is_a_power_of_two)
{
	GenWhiteNoiseFast gen;
	EXPECT_EQ(0.99609375f, gen.get_max_level());
	gen.set_rough_level(0.3f);
	// The level drops to the power of two at or below its magnitude, and its sign is ignored: 0.3
	// gives 0.25 and -3 gives 2.
	EXPECT_EQ(0.25f * 1.9921875f, gen.get_max_level());
	gen.set_rough_level(-3.f);
	EXPECT_EQ(2.f * 1.9921875f, gen.get_max_level());
	std::vector<float> d(1000);
	gen.process_block(d.data(), 1000);
	for (float s : d)
	{
		ASSERT_GE(std::fabs(s), 2.f);
		ASSERT_LE(std::fabs(s), 2.f * 1.9921875f);
	}
}

TEST(GenWhiteNoiseFast, level_zero_gives_subnormals_not_silence)
{
	GenWhiteNoiseFast gen;
	gen.set_rough_level(0);
	std::vector<float> d(64);
	gen.process_block(d.data(), 64);
	int nonzero = 0;
	for (float s : d)
	{
		// Zeros are accepted too; the count below only requires that some samples are not zero.
		EXPECT_NE(FP_NORMAL, std::fpclassify(s));
		nonzero += (s != 0) ? 1 : 0;
	}
	EXPECT_GT(nonzero, 0);
}
