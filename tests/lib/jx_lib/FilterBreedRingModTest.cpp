#include "jx_lib/FilterBreedRingMod.h"

#include "FilterTestUtil.h"
#include "lib/dsp/DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using jx_lib::FilterBreedRingMod;

TEST(FilterBreedRingMod, FullColourTurnsDcIntoACosineAtTheCutoff)
{
	FilterBreedRingMod f;
	f.set_freq(441);
	std::vector<float> buf(4096, 0.5f);
	for (long pos = 0; pos < 4096; pos += 64)
	{
		f.process_block(buf.data() + pos, buf.data() + pos, 64);
	}
	for (long i = 0; i < 4096; ++i)
	{
		ASSERT_NEAR(0.5 * std::cos(2 * jx_test::PI * 441 * double(i) / jx_test::FS), buf[i], 1e-4) << i;
	}
}

TEST(FilterBreedRingMod, ZeroColourLeavesTheSignalUnchanged)
{
	FilterBreedRingMod f;
	f.set_freq(1234);
	f.set_aux(0);
	std::vector<float> skip(256, 0.f);   // the 5 ms glide
	f.process_block(skip.data(), skip.data(), 256);
	EXPECT_EQ(0.f, f.get_color());
	const auto in = dsp_test::make_noise(512);
	std::vector<float> out(in.size());
	f.process_block(out.data(), in.data(), long(in.size()));
	EXPECT_EQ(in, out);
}

TEST(FilterBreedRingMod, ColourGlidesLinearlyOver5ms)
{
	FilterBreedRingMod f;
	f.set_freq(jx_test::FS / 2);   // cos alternates 1, -1
	f.set_aux(0);
	std::vector<float> buf(220, 1.f);
	f.process_block(buf.data(), buf.data(), 220);
	// Odd samples: (-2 c + 1) with c from 1 down to 0 over 220.5 samples.
	for (long i = 1; i < 220; i += 2)
	{
		const double c = 1 - double(i) / 220.5;
		ASSERT_NEAR(1 - 2 * c, buf[i], 1e-3) << i;
	}
}

TEST(FilterBreedRingMod, ClearBuffersRestartsThePhasor)
{
	FilterBreedRingMod f;
	f.set_freq(3000);
	std::vector<float> buf(100, 1.f);
	f.process_block(buf.data(), buf.data(), 100);
	f.clear_buffers();
	const float in = 0.75f;
	float out = 0;
	f.process_block(&out, &in, 1);
	EXPECT_EQ(in, out);
	EXPECT_FALSE(f.is_update_needed());
	f.set_freq(100);
	EXPECT_FALSE(f.is_update_needed());
}
