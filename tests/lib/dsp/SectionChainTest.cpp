#include "dsp/SectionChain.h"
#include "dsp/Biquad.h"
#include "dsp/BiquadDbl.h"
#include "dsp/Filter2p.h"
#include "dsp/RmsDetector.h"
#include "dsp/Shelf.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace section_chain_test
{

// An effect band's three sections: the tap delay's 5 Hz DC filter, a
// resonant low-pass and the distortion's 10 Hz high-pass behind its input
// detector.
struct Chain
{
	Chain()
	{
		dc.set_freq(5);
		dc.set_gain(0);
		dc.set_sample_freq(44100);
		dc.transform_s_to_z();
		dc.make_low_shelf();
		const float b[3] = { 0.0675f, 0.135f, 0.0675f };
		const float a[3] = { 1, -1.653f, 0.9231f };
		mid.set_z_eq(b, a);
		rms.set_analysis_time(0.05f);
		rms.set_sample_freq(44100);
		dsp::Filter2p hp;
		hp.set_type(dsp::Filter2p::Type_HIGH_PASS);
		hp.set_freq(10);
		hp.set_reso(0.75f);
		hp.set_q(1.0f);
		hp.set_sample_freq(44100);
		hp.update_eq();
		last.copy_z_eq(hp);
	}

	// The three sections one after the other, as the band's units run them;
	// what the detector takes into lvl.
	float run_apart(float dst[], const float src[], long len, float gain, float lvl[])
	{
		dc.process_block(dst, src, len);
		mid.process_block(dst, len);
		if (gain != 1)
		{
			for (long i = 0; i < len; ++i)
			{
				dst[i] *= gain;
			}
		}
		std::copy(dst, dst + len, lvl);
		return last.process_block_after_rms(rms, dst, len);
	}

	float run_chained(float dst[], const float src[], long len, float gain, float lvl[])
	{
		return dsp::SectionChain::process_block(dst, src, len, dc, mid, gain, rms, last, lvl);
	}

	dsp::Shelf dc;
	dsp::Biquad mid;
	dsp::RmsDetector rms;
	dsp::BiquadDbl last;
};

// A step on a tone with noise: each section's tail is heard after it.
std::vector<float> make_input()
{
	std::vector<float> v = dsp_test::make_sine(3000, 330, 44100, 0.4f);
	const std::vector<float> noise = dsp_test::make_noise(3000, 0.05f);
	for (size_t i = 0; i < v.size(); ++i)
	{
		v[i] += noise[i] + ((i >= 700 && i < 1500) ? 0.3f : 0.0f);
	}
	return v;
}

}  // namespace section_chain_test

using section_chain_test::Chain;

// The one pass gives the bits of the three passes: outputs, rms, what the
// detector took and the states carried on between blocks of every length
// (pipeline start and end, tails of 1 to 3), scaled or not, with each kernel
// set, out of place and in place.
TEST(SectionChain, one_pass_gives_the_bits_of_the_sections_one_after_the_other)
{
	const long len_arr[] = { 0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 64, 100, 31, 6, 16 };
	const std::vector<float> in = section_chain_test::make_input();
	dsp_test::IsaRestore restore;
	for (bool avx2_flag : dsp_test::isa_list())
	for (float gain : { 1.0f, 0.8660254f, 3.5f })
	for (bool in_place_flag : { false, true })
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		SCOPED_TRACE(testing::Message() << "avx2 " << avx2_flag << " gain " << gain << " in place " << in_place_flag);
		Chain apart;
		Chain chained;
		std::vector<float> out_apart(in.size());
		std::vector<float> out_chained = in;
		std::vector<float> lvl_apart(in.size());
		std::vector<float> lvl_chained(in.size(), -1.0f);
		long pos = 0;
		for (int round = 0; round < 3; ++round)
		{
			for (long len : len_arr)
			{
				const float* src = in_place_flag ? out_chained.data() + pos : in.data() + pos;
				const float rms_apart = apart.run_apart(out_apart.data() + pos, in.data() + pos, len, gain, lvl_apart.data() + pos);
				const float rms_chained = chained.run_chained(out_chained.data() + pos, src, len, gain, lvl_chained.data() + pos);
				ASSERT_EQ(std::memcmp(&rms_apart, &rms_chained, sizeof(float)), 0) << pos << " " << len;
				ASSERT_EQ(apart.rms.get_mean_sq(), chained.rms.get_mean_sq()) << pos << " " << len;
				ASSERT_EQ(std::memcmp(out_apart.data() + pos, out_chained.data() + pos, sizeof(float) * size_t(len)), 0)
					<< pos << " " << len;
				ASSERT_EQ(std::memcmp(lvl_apart.data() + pos, lvl_chained.data() + pos, sizeof(float) * size_t(len)), 0)
					<< pos << " " << len;
				pos += len;
			}
		}
		ASSERT_LE(pos, long(in.size()));
		EXPECT_GT(dsp_test::peak(out_chained.data(), pos), 0.05f);
	}
}

// Chains run in lanes give each chain's own bits: outputs, rms, what each
// detector took and the states carried on, for one to four lanes of
// different sections and gains, blocks of every length (one to many passes of four, pipeline start and
// end, tails of 1 to 3), out of place and in place. Odd lanes start from a
// middle biquad whose own block left its newest history in its second slot.
// Without AVX2 the lanes refuse and leave everything as it was.
// The band's high-passes, told symmetric, take the kernel's shorter steps; a
// lane with another first or last section, or untold, sends every lane the
// long way.
TEST(SectionChain, chains_in_lanes_give_the_bits_of_each_chain_alone)
{
	const long len_arr[] = { 16, 64, 1, 3, 4, 5, 37, 0, 8, 13, 6, 10, 7, 12 };
	const float gain_arr[] = { 1.0f, 0.8660254f, 3.5f, 1.0f };
	enum Kind { BAND, SHELF_FIRST, ONE_SHELF_FIRST, LOW_PASS_LAST };
	const struct
	{
		Kind _kind;
		const char* _name;
	} kind_arr[] = {
		{ BAND, "the band's sections" },
		{ SHELF_FIRST, "a shelf first" },
		{ ONE_SHELF_FIRST, "the second lane's first a shelf" },
		{ LOW_PASS_LAST, "a low-pass last" },
	};
	const std::vector<float> in = section_chain_test::make_input();
	dsp_test::IsaRestore restore;
	for (auto const& kind : kind_arr)
	for (bool avx2_flag : dsp_test::isa_list())
	for (int nbr_lanes = 1; nbr_lanes <= dsp::SectionChain::MAX_LANES; ++nbr_lanes)
	for (bool in_place_flag : { false, true })
	for (bool told_flag : { true, false })
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		SCOPED_TRACE(testing::Message() << kind._name << " avx2 " << avx2_flag << " lanes " << nbr_lanes << " in place " << in_place_flag
			<< " symmetry told " << told_flag);
		constexpr int N = dsp::SectionChain::MAX_LANES;
		Chain alone[N];
		Chain laned[N];
		std::vector<float> out_alone[N];
		std::vector<float> out_laned[N];
		for (int k = 0; k < N; ++k)
		{
			// Each lane its own sections: a lower resonance, another rate.
			const float b[3] = { 0.0675f - 0.01f * k, 0.135f, 0.0675f };
			const float a[3] = { 1, -1.653f + 0.05f * k, 0.9231f - 0.02f * k };
			for (Chain* c : { &alone[k], &laned[k] })
			{
				if (kind._kind == SHELF_FIRST || (kind._kind == ONE_SHELF_FIRST && k == 1))
				{
					c->dc.set_gain(0.5f);
					c->dc.transform_s_to_z();
					c->dc.make_low_shelf();
				}
				if (kind._kind == LOW_PASS_LAST)
				{
					dsp::Filter2p lp;
					lp.set_type(dsp::Filter2p::Type_LOW_PASS);
					lp.set_freq(8000);
					lp.set_reso(0.75f);
					lp.set_q(1.0f);
					lp.set_sample_freq(44100);
					lp.update_eq();
					c->last.copy_z_eq(lp);
				}
				c->mid.set_z_eq(b, a);
				c->rms.set_sample_freq(44100.0f + 1000.0f * k);
				if (k % 2 == 1)
				{
					float head[3] = { 0.25f, -0.5f, 0.125f };
					c->mid.process_block(head, 3);
				}
			}
			out_alone[k].assign(in.size(), 0.0f);
			// Each lane its own input: the same signal, shifted.
			out_laned[k].assign(in.begin() + 50 * k, in.end());
			out_laned[k].resize(in.size());
		}
		std::vector<float> lvl_alone[N];
		for (std::vector<float>& lvl : lvl_alone)
		{
			lvl.assign(in.size(), 0.0f);
		}
		long pos = 0;
		for (int round = 0; round < 3; ++round)
		{
			for (long len : len_arr)
			{
				dsp::SectionChain::Lane lane_arr[N];
				float rms_alone[N];
				std::vector<float> lvl_laned(size_t(len * N) + 1, -1.0f);
				for (int k = 0; k < nbr_lanes; ++k)
				{
					const float* src = in.data() + 50 * k + pos;
					rms_alone[k] = alone[k].run_chained(out_alone[k].data() + pos, src, len, gain_arr[k], lvl_alone[k].data() + pos);
					Chain& c = laned[k];
					const float* lane_src = in_place_flag ? out_laned[k].data() + pos : src;
					lane_arr[k] = { out_laned[k].data() + pos, lane_src, &c.dc, &c.mid, gain_arr[k], &c.rms, &c.last,
						told_flag && dsp::SectionChain::is_symmetric(c.dc, c.last) };
				}
				float rms_laned[N] = {};
				const bool done_flag = dsp::SectionChain::process_lanes(lane_arr, nbr_lanes, len, rms_laned, lvl_laned.data());
				ASSERT_EQ(done_flag, avx2_flag);
				if (! done_flag)
				{
					ASSERT_EQ(out_laned[0][pos], in[pos]);
					break;
				}
				ASSERT_EQ(lvl_laned[size_t(len * N)], -1.0f) << "past the lanes' rows";
				for (int k = 0; k < nbr_lanes; ++k)
				{
					ASSERT_EQ(std::memcmp(&rms_alone[k], &rms_laned[k], sizeof(float)), 0) << k << " " << pos << " " << len;
					ASSERT_EQ(alone[k].rms.get_mean_sq(), laned[k].rms.get_mean_sq()) << k << " " << pos << " " << len;
					ASSERT_EQ(std::memcmp(out_alone[k].data() + pos, out_laned[k].data() + pos, sizeof(float) * size_t(len)), 0)
						<< k << " " << pos << " " << len;
					for (long i = 0; i < len; ++i)
					{
						ASSERT_EQ(std::memcmp(&lvl_alone[k][size_t(pos + i)], &lvl_laned[size_t(i * N + k)], sizeof(float)), 0)
							<< k << " " << pos << " " << i;
					}
				}
				pos += len;
			}
		}
		ASSERT_LE(pos + 50 * N, long(in.size()));
	}
	EXPECT_FALSE(dsp::SectionChain::process_lanes(nullptr, 0, 16, nullptr, nullptr));
}

// Only sections whose feed-forward products the samples before can give, bit
// for bit, are symmetric: the band's own high-passes, not a shelf that keeps
// some of the lows, a low-pass, nor coefficients that overflow.
TEST(SectionChain, only_the_bands_own_high_passes_are_symmetric)
{
	const float inf = std::numeric_limits<float>::infinity();
	const float nan = std::numeric_limits<float>::quiet_NaN();
	enum First { DC, SHELF };
	const struct
	{
		const char* _name;
		First _first;
		bool _design_last;
		float _b[3];
		bool _sym;
	} case_arr[] = {
		{ "the band's sections", DC, false, {}, true },
		{ "a shelf first", SHELF, false, {}, false },
		{ "a high-pass of other coefficients last", DC, true, { 0.25f, -0.5f, 0.25f }, true },
		{ "a low-pass last", DC, true, { 0.25f, 0.5f, 0.25f }, false },
		{ "a high-pass whose b2 differs", DC, true, { 0.25f, -0.5f, 0.2500001f }, false },
		{ "infinite coefficients last", DC, true, { inf, -inf, inf }, false },
		{ "coefficients that are not numbers last", DC, true, { nan, nan, nan }, false },
	};
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(c._name);
		Chain chain;
		if (c._first == SHELF)
		{
			chain.dc.set_gain(0.5f);
			chain.dc.transform_s_to_z();
			chain.dc.make_low_shelf();
		}
		if (c._design_last)
		{
			const float a[3] = { 1, -1.5f, 0.6f };
			dsp::Biquad design;
			design.set_z_eq(c._b, a);
			chain.last.copy_z_eq(design);
		}
		EXPECT_EQ(dsp::SectionChain::is_symmetric(chain.dc, chain.last), c._sym);
	}
}
