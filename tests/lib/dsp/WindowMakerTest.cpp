/*
 * Checks a generator that fills a caller's buffer with a Hanning or Blackman window. Short windows
 * are compared with exact values, long ones by symmetry, centre and sign. The type comes from the
 * constructor or set_type, and process_block then writes doubles or floats.
 */
#include "dsp/WindowMaker.h"

#include <gtest/gtest.h>

#include <vector>

TEST(WindowMaker, short_windows_have_the_expected_values)
{
	struct Case { dsp::WindowMaker::Type type; std::vector<double> expected; };
	// Points sit at x = 2(i + 1)/(len + 1) - 1, so length 3 gives -0.5, 0 and 0.5. Blackman at
	// -0.5 is 0.42 + 0 - 0.08 = 0.34.
	const Case cases[] = {
		{ dsp::WindowMaker::HANNING, { 1.0 } },
		{ dsp::WindowMaker::BLACKMAN, { 1.0 } },
		{ dsp::WindowMaker::HANNING, { 0.5, 1.0, 0.5 } },
		{ dsp::WindowMaker::BLACKMAN, { 0.34, 1.0, 0.34 } },
	};
	for (auto const& c : cases)
	{
		const dsp::WindowMaker wm(c.type);
		const long len = long(c.expected.size());
		// The extra element holds a value no window produces, so a write past len shows.
		std::vector<double> d(len + 1, -7.0);
		wm.process_block(d.data(), len);
		for (long i = 0; i < len; ++i)
		{
			EXPECT_NEAR(c.expected[i], d[i], 1e-12) << "type " << c.type << " len " << len << " i " << i;
		}
		EXPECT_EQ(-7.0, d[len]) << "wrote past the end";
	}
}

TEST(WindowMaker, default_is_blackman_and_long_windows_are_symmetric_with_exact_centre)
{
	dsp::WindowMaker wm;
	EXPECT_EQ(dsp::WindowMaker::BLACKMAN, wm.get_type());
	std::vector<double> d(129);
	wm.process_block(d.data(), 129);
	// 0.42 + 0.5 + 0.08 is one ulp below 1 in double; the float form is exact.
	EXPECT_NEAR(1.0, d[64], 1e-15);
	std::vector<float> f(129);
	wm.process_block(f.data(), 129);
	EXPECT_EQ(1.0f, f[64]);
	for (int i = 0; i < 129; ++i)
	{
		EXPECT_NEAR(d[i], d[128 - i], 1e-15) << i;
		// The grid stops short of x = -1 and 1, so even the end points stay above zero.
		EXPECT_GT(d[i], 0.0) << i;
	}
	// First point: x = 2/130 - 1.
	EXPECT_NEAR(dsp::WindowMaker::get_sample_blackman(2.0 / 130 - 1), d[0], 1e-15);
}

TEST(WindowMaker, float_form_matches_double_form_and_empty_writes_nothing)
{
	for (auto type : { dsp::WindowMaker::HANNING, dsp::WindowMaker::BLACKMAN })
	{
		dsp::WindowMaker wm;
		wm.set_type(type);
		std::vector<double> d(64);
		std::vector<float> f(64);
		wm.process_block(d.data(), 64);
		wm.process_block(f.data(), 64);
		for (int i = 0; i < 64; ++i)
		{
			EXPECT_EQ(float(d[i]), f[i]);
		}
		float untouched = 3.0f;
		wm.process_block(&untouched, 0);
		wm.process_block(&untouched, -4);
		EXPECT_EQ(3.0f, untouched);
	}
}
