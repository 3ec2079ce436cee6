/*
 * Checks the conversion of float samples to 16-bit integers, first against fixed expected values,
 * then by comparing runs of several lengths with the same samples converted one at a time.
 */
#include "dsp/FloatToInt16.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(FloatToInt16, rounds_halves_upward_and_saturates)
{
	struct Case { float x; short y; };
	// Expected values follow floor(x * 32768 + 0.5), clamped to the short range: -1.5 steps
	// becomes -1, and 1.0 would be 32768 but stops at 32767.
	const Case cases[] = {
		{ 1.0f, 32767 }, { -1.0f, -32768 }, { 2.0f, 32767 }, { -2.0f, -32768 },
		{ 0.5f / 32768.0f, 1 }, { -0.5f / 32768.0f, 0 }, { 1.5f / 32768.0f, 2 }, { -1.5f / 32768.0f, -1 },
		{ 0.25f, 8192 }, { 0.0f, 0 }, { 1e30f, 32767 }, { -1e30f, -32768 },
	};
	for (Case const& c : cases)
	{
		short y = 12345;
		dsp::FloatToInt16::convert(&y, &c.x, 1);
		EXPECT_EQ(c.y, y) << c.x;
	}
	const float nan = std::nanf("");
	short y = 12345;
	dsp::FloatToInt16::convert(&y, &nan, 1);
	EXPECT_EQ(0, y);
}

TEST(FloatToInt16, a_long_run_stores_what_single_samples_store)
{
	// Runs of every length up to 13 at every offset go through the block path
	// and its tail; each sample must come out as when it is stored alone.
	const float inf = std::numeric_limits<float>::infinity();
	std::vector<float> src = { std::nanf(""), inf, -inf, 1.0f, -1.0f, 0.5f / 32768.0f, -0.5f / 32768.0f,
		1.5f / 32768.0f, -1.5f / 32768.0f, 32767.5f / 32768.0f, -32768.5f / 32768.0f, 1.2207f, -0.0f };
	for (int i = 0; i < 400; ++i)
	{
		src.push_back(float(std::sin(double(i) * 0.37) * (1.0 + double(i % 7) * 0.1)));
		// Moves in half steps of the 16-bit scale, so odd i land exactly on a tie: i = 201 is 0.5
		// step.
		src.push_back(float(i - 200) / 65536.0f);
	}
	std::vector<short> alone(src.size());
	for (size_t i = 0; i < src.size(); ++i)
	{
		dsp::FloatToInt16::convert(&alone[i], &src[i], 1);
	}
	for (long len = 1; len <= 13; ++len)
	{
		// Runs are laid end to end, so length 13 starts at 0, 13, 26 and so on.
		for (long off = 0; off + len <= long(src.size()); off += len)
		{
			std::vector<short> run(size_t(len), 12345);
			dsp::FloatToInt16::convert(run.data(), src.data() + off, len);
			for (long i = 0; i < len; ++i)
			{
				ASSERT_EQ(alone[size_t(off + i)], run[size_t(i)]) << "value " << src[size_t(off + i)] << " run of " << len;
			}
		}
	}
}
