/*
 * Checks a first-order shelf whose aux value sets the level of the shelf. The two ends of that
 * range have simple answers: level 1 passes the signal and level 0 leaves a plain one-pole
 * low-pass or high-pass. The last test covers the unused resonance and the label.
 */
#include "jx_lib/FilterBreedShelf.h"

#include "FilterTestUtil.h"
#include "lib/dsp/DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using jx_lib::FilterBreedShelf;

TEST(FilterBreedShelf, ShelfLevelOnePassesTheSignalUnchanged)
{
	for (auto shape : { jx_lib::FilterShape_LOW_PASS, jx_lib::FilterShape_HIGH_PASS })
	{
		FilterBreedShelf f;
		f.set_shape(shape);
		f.set_freq(700);
		f.set_aux(1);
		f.update_filter();
		const auto in = dsp_test::make_noise(512);
		std::vector<float> out(in.size());
		f.process_block(out.data(), in.data(), long(in.size()));
		for (size_t i = 0; i < in.size(); ++i)
		{
			ASSERT_NEAR(in[i], out[i], 1e-6) << "shape " << shape << " sample " << i;
		}
	}
}

TEST(FilterBreedShelf, ShelfLevelZeroIsAOnePoleAtTheCutoff)
{
	for (auto shape : { jx_lib::FilterShape_LOW_PASS, jx_lib::FilterShape_HIGH_PASS })
	{
		for (float fc : { 200.f, 2000.f })
		{
			FilterBreedShelf f;
			f.set_shape(shape);
			f.set_freq(fc);
			f.set_aux(0);
			f.update_filter();
			for (double fm : { fc * 0.25, double(fc), fc * 4.0 })
			{
				const double w = jx_test::warp(fm, fc);
				// At the cutoff w is 1, so both shapes expect 1 / sqrt(2), about -3 dB.
				const double expected = (shape == jx_lib::FilterShape_LOW_PASS ? 1 : w) / std::hypot(1, w);
				const double g = jx_test::measure_gain(
					[&f] (float* d, const float* s, long n) { f.process_block(d, s, n); }, fm
				);
				EXPECT_NEAR(jx_test::to_db(expected), jx_test::to_db(g), 0.05)
					<< "shape " << shape << " fc " << fc << " f " << fm;
			}
		}
	}
}

TEST(FilterBreedShelf, IgnoresResonanceAndNamesItsLevel)
{
	FilterBreedShelf f;
	// Clears the update pending since construction; otherwise the flag could not show that
	// set_reso leaves it alone.
	f.update_filter();
	f.set_reso(1);
	EXPECT_FALSE(f.is_update_needed());
	EXPECT_FALSE(f.is_using_reso());
	// Room for three characters and the terminator, which yields the short form of the label.
	char buf[4];
	f.get_aux_label(buf, sizeof(buf));
	EXPECT_STREQ("ShL", buf);
}
