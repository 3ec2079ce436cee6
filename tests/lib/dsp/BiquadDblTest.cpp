#include "dsp/BiquadDbl.h"
#include "dsp/Filter2p.h"
#include "dsp/RmsDetector.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

using dsp_test::expect_split_invariant;
using dsp_test::make_noise;

namespace
{

// The band distortion's DC blocker: 10 Hz high-pass, shape 0.75 and 1.
dsp::Filter2p make_dc_blocker()
{
	dsp::Filter2p f;
	f.set_type(dsp::Filter2p::Type_HIGH_PASS);
	f.set_freq(10);
	f.set_reso(0.75f);
	f.set_q(1.0f);
	f.set_sample_freq(44100);
	f.update_eq();
	return f;
}

dsp::BiquadDbl make_run(dsp::Biquad const& design)
{
	dsp::BiquadDbl f;
	f.copy_z_eq(design);
	return f;
}

// A bass note through a saturating shaper, as a band meets it, 1.5 s long.
std::vector<float> make_tone()
{
	std::vector<float> v(66150);
	for (size_t i = 0; i < v.size(); ++i)
	{
		v[i] = float(0.24 * std::tanh(3 * std::sin(2 * dsp_test::PI * 130.0 * double(i) / 44100) + 0.7));
	}
	return v;
}

std::vector<float> run(dsp::BiquadDbl f, std::vector<float> v)
{
	f.process_block(v.data(), long(v.size()));
	return v;
}

double max_diff(std::vector<float> const& a, std::vector<float> const& b)
{
	double d = 0;
	for (size_t i = 0; i < a.size(); ++i)
	{
		d = std::max(d, double(std::fabs(a[i] - b[i])));
	}
	return d;
}

}  // namespace

// The section filters as the single-precision one with the same
// coefficients does where that one is well conditioned.
TEST(BiquadDbl, filters_as_the_biquad_it_copies)
{
	const float b_lp[3] = { 0.0201f, 0.0402f, 0.0201f };
	const float a_lp[3] = { 1, -1.561f, 0.6414f };
	dsp::Biquad lp;
	lp.set_z_eq(b_lp, a_lp);
	const std::vector<float> in = make_noise(4000, 0.5f);
	std::vector<float> want = in;
	lp.process_block(want.data(), long(want.size()));
	const std::vector<float> got = run(make_run(lp), in);
	EXPECT_LT(max_diff(got, want), 1e-6);
	EXPECT_GT(dsp_test::peak(got.data(), long(got.size())), 0.05f);
}

// Run as a DC blocker: a step dies away, a tone passes unchanged.
TEST(BiquadDbl, as_a_dc_blocker_it_removes_a_step_and_passes_a_tone)
{
	const dsp::BiquadDbl f = make_run(make_dc_blocker());
	const std::vector<float> step = run(f, std::vector<float>(44100, 0.5f));
	EXPECT_GT(step[0], 0.45f);
	EXPECT_LT(std::fabs(step.back()), 1e-6f);
	const std::vector<float> tone = run(f, dsp_test::make_sine(44100, 1000, 44100, 0.5f));
	const float p = dsp_test::peak(tone.data() + 22050, 22050);
	EXPECT_NEAR(p, 0.5f, 0.5f * 1e-3f);
}

TEST(BiquadDbl, blocks_of_any_length_give_the_same_bits)
{
	const dsp::BiquadDbl f = make_run(make_dc_blocker());
	expect_split_invariant<dsp::BiquadDbl>(f, make_noise(300), [] (dsp::BiquadDbl& s, float* dst, const float* src, long n) {
		std::copy(src, src + n, dst);
		s.process_block(dst, n);
	});
}

namespace
{

// The section as a plain loop, one sample at a time: what the grouped
// kernel must give bit for bit.
struct DblModel
{
	double b[3];
	double a[3];
	double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

	void run(float* d, long n)
	{
		for (long i = 0; i < n; ++i)
		{
			const double x = d[i];
			const double y = b[0] * x + (b[1] * x1 + b[2] * x2) - (a[1] * y1 + a[2] * y2);
			d[i] = float(y);
			x2 = x1;
			x1 = x;
			y2 = y1;
			y1 = y;
		}
	}
};

}  // namespace

TEST(BiquadDbl, grouped_kernel_gives_the_bits_of_the_sample_loop)
{
	dsp::Biquad resonant;
	const float b_res[3] = { 0.0031f, 0.f, -0.0031f };
	const float a_res[3] = { 1, -1.9923f, 0.9938f };
	resonant.set_z_eq(b_res, a_res);
	dsp::Biquad lp;
	const float b_lp[3] = { 0.0201f, 0.0402f, 0.0201f };
	const float a_lp[3] = { 1, -1.561f, 0.6414f };
	lp.set_z_eq(b_lp, a_lp);
	const dsp::Biquad design_arr[] = { make_dc_blocker(), resonant, lp };

	std::vector<float> tiny(700, 0.f);
	for (size_t i = 0; i < tiny.size(); i += 64)
	{
		tiny[i] = 5e-10f;
	}
	std::vector<float> loud = make_noise(700, 3e4f, 777);
	loud[5] = 1e-38f;
	const std::vector<float> input_arr[] = { make_noise(700, 0.5f), make_tone(), tiny, loud };
	// Blocks cut so that groups of four start anywhere and tails of every length occur.
	const long piece_arr[] = { 4, 1, 5, 2, 64, 3, 7, 0, 511, 6 };

	dsp_test::IsaRestore restore;
	for (bool avx2_flag : dsp_test::isa_list())
	for (size_t d = 0; d < std::size(design_arr); ++d)
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		for (size_t s = 0; s < std::size(input_arr); ++s)
		{
			SCOPED_TRACE(testing::Message() << "avx2 " << avx2_flag << " design " << d << " input " << s);
			float b[3];
			float a[3];
			design_arr[d].get_z_eq(b, a);
			DblModel model { { b[0], b[1], b[2] }, { a[0], a[1], a[2] } };
			dsp::BiquadDbl f = make_run(design_arr[d]);
			std::vector<float> want = input_arr[s];
			std::vector<float> got = want;
			long pos = 0;
			for (size_t k = 0; pos < long(want.size()); k = (k + 1) % std::size(piece_arr))
			{
				const long n = std::min(piece_arr[k], long(want.size()) - pos);
				model.run(want.data() + pos, n);
				f.process_block(got.data() + pos, n);
				pos += n;
			}
			EXPECT_EQ(0, std::memcmp(want.data(), got.data(), want.size() * sizeof(float)));
		}
	}
}

// Offsets of 5e-10, such as the engine leaves at the edges of its blocks to
// keep the filters out of denormals, leave the DC blocker's output where it
// was: in single precision they moved a 0.29 peak by 5e-4.
TEST(BiquadDbl, a_tiny_change_of_the_input_stays_tiny_through_a_dc_blocker)
{
	const std::vector<float> tone = make_tone();
	std::vector<float> nudged = tone;
	for (size_t i = 0; i < nudged.size(); i += 17)
	{
		nudged[i] += 5e-10f;
	}
	const dsp::BiquadDbl f = make_run(make_dc_blocker());
	const std::vector<float> a = run(f, tone);
	const std::vector<float> b = run(f, nudged);
	EXPECT_GT(dsp_test::peak(a.data(), long(a.size())), 0.2f);
	EXPECT_LT(max_diff(a, b), 1e-7);
}

// The analysis of the input and the filter in one pass give the bits of the
// two passes one after the other, in blocks of every length from 0 to 9 and
// longer, over a tone and over noise, the states carried on between blocks.
TEST(BiquadDbl, the_pass_after_an_rms_analysis_gives_the_bits_of_the_two_passes)
{
	const long len_arr[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 64, 13, 100, 31 };
	const std::vector<float> tone = make_tone();
	dsp_test::IsaRestore restore;
	for (bool avx2_flag : dsp_test::isa_list())
	for (std::vector<float> const& in : { make_noise(2000, 0.5f), std::vector<float>(tone.begin(), tone.begin() + 2000) })
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		SCOPED_TRACE(testing::Message() << "avx2 " << avx2_flag);
		dsp::BiquadDbl f_two = make_run(make_dc_blocker());
		dsp::BiquadDbl f_one = f_two;
		dsp::RmsDetector r_two;
		r_two.set_analysis_time(0.05f);
		r_two.set_sample_freq(44100);
		dsp::RmsDetector r_one = r_two;
		std::vector<float> two = in;
		std::vector<float> one = in;
		long pos = 0;
		for (int round = 0; round < 3; ++round)
		{
			for (long len : len_arr)
			{
				const float rms_two = r_two.analyse_block(two.data() + pos, len);
				f_two.process_block(two.data() + pos, len);
				const float rms_one = f_one.process_block_after_rms(r_one, one.data() + pos, len);
				ASSERT_EQ(std::memcmp(&rms_two, &rms_one, sizeof(float)), 0) << pos << " " << len;
				ASSERT_EQ(r_two.get_mean_sq(), r_one.get_mean_sq()) << pos << " " << len;
				pos += len;
			}
		}
		ASSERT_LE(pos, long(in.size()));
		EXPECT_EQ(std::memcmp(two.data(), one.data(), sizeof(float) * size_t(pos)), 0);
	}
}
