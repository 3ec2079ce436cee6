/*
 * Checks a ladder filter built from two second-order sections. The tests cover the bent resonance
 * curve and its effect on the gain at DC, the passing of frequency and sample rate to both
 * sections, and the bounded ringing at full resonance. Coefficient checks run the update first,
 * since setters just mark it as needed.
 */
#include "jx_lib/FilterBreedMoog.h"

#include "FilterTestUtil.h"
#include "lib/dsp/DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using jx_lib::FilterBreedMoog;

namespace
{

// Gain at DC of the two prototype sections together.
double dc_gain(const FilterBreedMoog& f)
{
	float b1[3], a1[3], b2[3], a2[3];
	// Pending settings must reach the sections before their coefficients are read.
	const_cast<FilterBreedMoog&>(f).update_filter();
	auto& ladder = const_cast<FilterBreedMoog::Ladder&>(f.use_ladder());
	ladder.use_biq_1().get_s_eq(b1, a1);
	ladder.use_biq_2().get_s_eq(b2, a2);
	// At DC s is 0, so just the constant terms remain, and the gains of the cascaded sections
	// multiply.
	return double(b1[0]) * b2[0] / (double(a1[0]) * a2[0]);
}

}  // namespace

TEST(FilterBreedMoog, ResonanceIsBentAndFatnessKeepsUnityAtDc)
{
	struct Case
	{
		float reso;
		float aux;
	};
	for (const Case c : { Case{ 1, 1 }, Case{ 1, 0 }, Case{ 0.5f, 0.5f }, Case{ 0, 0 } })
	{
		SCOPED_TRACE(testing::Message() << "reso " << c.reso << " aux " << c.aux);
		FilterBreedMoog f;
		f.set_reso(c.reso);
		f.set_aux(c.aux);
		// For reso 0.5 the mapped value is 0.75 and k is 3.0375; with aux 0.5 the DC gain is
		// 2.51875 / 4.0375, about 0.624. With aux 1 it is exactly 1.
		const double k = 4.05 * (2 - c.reso) * c.reso;
		EXPECT_FLOAT_EQ((2 - c.reso) * c.reso, f.get_mapped_reso());
		EXPECT_NEAR((1 + c.aux * k) / (1 + k), dc_gain(f), 1e-5);
	}
}

TEST(FilterBreedMoog, SetFreqAndRateReachBothSections)
{
	FilterBreedMoog f;
	f.set_sample_freq(48000);
	f.set_freq(321);
	EXPECT_TRUE(f.is_update_needed());
	f.update_filter();
	EXPECT_FALSE(f.is_update_needed());
	auto& ladder = const_cast<FilterBreedMoog::Ladder&>(f.use_ladder());
	for (dsp::BiquadS* b : { &ladder.use_biq_1(), &ladder.use_biq_2() })
	{
		EXPECT_EQ(48000.f, b->get_sample_freq());
		EXPECT_EQ(321.f, b->get_freq());
	}
}

// The ladder at full resonance rings on its own; the limiter between its
// halves must hold it near full scale, for loud and quiet input alike.
TEST(FilterBreedMoog, FullResonanceStaysBounded)
{
	for (float amp : { 0.01f, 1.f, 8.f })
	{
		FilterBreedMoog f;
		f.set_freq(1000);
		f.set_reso(1);
		f.set_aux(1);
		f.update_filter();
		auto buf = dsp_test::make_noise(64 * 1400, amp);
		float peak = 0;
		for (long pos = 0; pos < long(buf.size()); pos += 64)
		{
			f.process_block(buf.data() + pos, buf.data() + pos, 64);
			for (long i = pos; i < pos + 64; ++i)
			{
				ASSERT_TRUE(std::isfinite(buf[i]));
				peak = std::max(peak, std::fabs(buf[i]));
			}
		}
		EXPECT_LT(peak, 12.f) << "amp " << amp;
		// Still ringing after the input stops, still bounded.
		std::vector<float> tail(4410, 0.f);
		f.process_block(tail.data(), tail.data(), long(tail.size()));
		EXPECT_LT(dsp_test::peak(tail.data(), long(tail.size())), 12.f);
		// The last 410 of 4410 silent samples must still carry signal, so a ringing that dies out
		// early fails here.
		EXPECT_GT(dsp_test::peak(tail.data() + 4000, 410), 0.01f) << "self-oscillation";
	}
}
