#include "jx_lib/FilterBreedRingMod.h"

#include "FilterTestUtil.h"
#include "lib/dsp/DspTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The module cuts the engine's spans of 64 samples in parts where the host's
// blocks end: the colour moves once a span and each part takes its share of
// the ramp, so the parts sound as the span in one block. Moved by each
// part's length, a glide that ends inside a span bent there.
TEST(FilterBreedRingMod, a_span_in_parts_sounds_as_the_span_in_one_block)
{
	const std::vector<long> part_list_arr[] = {
		{ 64 }, { 36, 28 }, { 1, 63 }, { 63, 1 }, { 16, 16, 16, 16 }, { 17, 17, 17, 13 },
	};
	constexpr long SPAN = 64;
	constexpr int NBR_SPANS = 10;
	const auto in = dsp_test::make_noise(SPAN * NBR_SPANS);
	// Colour targets set before these spans, as a tick sets them: each glide
	// of 5 ms ends inside a span.
	const auto set_colour = [] (FilterBreedRingMod& f, int span)
	{
		if (span == 0)
		{
			f.set_aux(0.2f);
		}
		else if (span == 5)
		{
			f.set_aux(0.9f);
		}
	};
	FilterBreedRingMod whole;
	whole.set_freq(3000);
	std::vector<float> exp(in.size());
	std::vector<float> exp_colour;
	for (int span = 0; span < NBR_SPANS; ++span)
	{
		set_colour(whole, span);
		const size_t pos = size_t(span * SPAN);
		whole.process_block_part(&exp[pos], &in[pos], SPAN, SPAN, SPAN);
		exp_colour.push_back(whole.get_color());
	}
	for (auto const& part_list : part_list_arr)
	{
		FilterBreedRingMod f;
		f.set_freq(3000);
		std::vector<float> out(in.size());
		for (int span = 0; span < NBR_SPANS; ++span)
		{
			set_colour(f, span);
			long pos = span * SPAN;
			for (long len : part_list)
			{
				const long tick_len = (pos == span * SPAN) ? SPAN : -1;
				f.process_block_part(&out[size_t(pos)], &in[size_t(pos)], len, tick_len, (span + 1) * SPAN - pos);
				pos += len;
			}
			ASSERT_FLOAT_EQ(exp_colour[size_t(span)], f.get_color())
				<< part_list.size() << " parts from " << part_list[0] << ", span " << span;
		}
		float worst = 0;
		for (size_t i = 0; i < in.size(); ++i)
		{
			worst = std::max(worst, std::fabs(exp[i] - out[i]));
		}
		EXPECT_LT(worst, 1e-5f) << part_list.size() << " parts from " << part_list[0];
	}
}
