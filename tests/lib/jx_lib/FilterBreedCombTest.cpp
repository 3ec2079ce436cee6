/*
 * Checks a comb filter in two ways: the values it derives from its settings, and the audio it
 * produces. Most tests set polarity, frequency, resonance and aux through one helper that ends
 * with the coefficient update, then read the results or run blocks. The output also passes a 10 Hz
 * high-pass, so audio is compared with a separately built copy of that high-pass or with its
 * formula. Block order matters, because the first block after construction fades the input in and
 * a frequency change glides over the following block.
 */
#include "jx_lib/FilterBreedComb.h"

#include "FilterTestUtil.h"
#include "lib/dsp/DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using jx_lib::FilterBreedComb;

namespace
{

// The update comes last, so the getters read right after this call reflect all four settings.
void design(FilterBreedComb& f, FilterBreedComb::Polarity pol, float freq, float reso, float aux)
{
	f.set_polarity(pol);
	f.set_freq(freq);
	f.set_reso(reso);
	f.set_aux(aux);
	f.update_filter();
}

}  // namespace

TEST(FilterBreedComb, FeedbackGainAndFrequencyFromTheSettings)
{
	struct Case
	{
		FilterBreedComb::Polarity pol;
		float freq;
		float reso;
		float aux;
		float comb_freq;
		double feedback;
		double gain;
	};
	// Feedback is sin(reso * PI / 2) raised to 160 / comb frequency. For reso 0.5 at 1000 Hz that
	// is 0.7071^0.16, about 0.946.
	const double x_half = std::pow(std::sin(jx_test::PI / 4), 160.0 / 1000);
	// Negative polarity doubles the frequency, so 500 gives 1000, and 6000 gives 12000, which is
	// cut to 11025, a quarter of the 44100 Hz rate. Feedback stops at 0.999 instead of reaching 1.
	// The gain runs from sqrt(1 - fb^2) at aux 0 to 1 at aux 1; for the half-way row it is 0.5 +
	// 0.5 * 0.324 = 0.662.
	const Case cases[] = {
		{ FilterBreedComb::Polarity_POSITIVE, 1000, 0,    0,    1000, 0,    1 },
		{ FilterBreedComb::Polarity_POSITIVE, 1000, 0,    1,    1000, 0,    1 },
		{ FilterBreedComb::Polarity_POSITIVE, 1000, 1,    0,    1000, 0.999, std::sqrt(1 - 0.999 * 0.999) },
		{ FilterBreedComb::Polarity_POSITIVE, 1000, 1,    1,    1000, 0.999, 1 },
		{ FilterBreedComb::Polarity_NEGATIVE, 500,  0.5f, 0.5f, 1000, -x_half, 0.5 + 0.5 * std::sqrt(1 - x_half * x_half) },
		{ FilterBreedComb::Polarity_NEGATIVE, 1000, 0,    1,    2000, 0,    1 },
		{ FilterBreedComb::Polarity_NEGATIVE, 6000, 0,    1,    11025, 0,   1 },
		{ FilterBreedComb::Polarity_POSITIVE, 20000, 0,   1,    11025, 0,   1 },
		// Below the lowest frequency the delay would outgrow the line.
		{ FilterBreedComb::Polarity_POSITIVE, 5,    0,    1,    20,   0,    1 },
		{ FilterBreedComb::Polarity_POSITIVE, -100, 0,    1,    20,   0,    1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "pol " << c.pol << " freq " << c.freq << " reso " << c.reso << " aux " << c.aux);
		FilterBreedComb f;
		design(f, c.pol, c.freq, c.reso, c.aux);
		EXPECT_EQ(c.comb_freq, f.get_comb_freq());
		EXPECT_NEAR(c.feedback, f.get_feedback(), 1e-6);
		EXPECT_NEAR(c.gain, f.get_out_gain(), 1e-6);
	}
	// Pins the full-resonance gain to a plain number: about 0.0447, or -27 dB.
	EXPECT_NEAR(0.0447, std::sqrt(1 - 0.999 * 0.999), 1e-4);
}

// Reference for the high-pass inside the comb filter. It is returned with its coefficients
// computed and without having processed any signal.
dsp::Filter2p make_dc_blocker()
{
	dsp::Filter2p dc;
	dc.set_type(dsp::Filter2p::Type_HIGH_PASS);
	dc.set_reso(0.75f);
	dc.set_q(1);
	dc.set_freq(10);
	dc.update_eq();
	return dc;
}

TEST(FilterBreedComb, ZeroResonancePassesInputThroughTheDcBlocker)
{
	FilterBreedComb f;
	design(f, FilterBreedComb::Polarity_POSITIVE, 800, 0, 0.3f);
	// Silence uses up the fade while leaving the delay line and high-pass at rest, so the fresh
	// reference starts from the same state.
	std::vector<float> prime(64, 0.f);
	f.process_block(prime.data(), prime.data(), 64);   // the fade-in block

	dsp::Filter2p dc = make_dc_blocker();
	const auto in = dsp_test::make_noise(1024);
	std::vector<float> out(in.size());
	std::vector<float> ref(in.size());
	f.process_block(out.data(), in.data(), long(in.size()));
	dc.process_block(ref.data(), in.data(), long(in.size()));
	for (size_t i = 0; i < in.size(); ++i)
	{
		// With zero feedback the gain is 1 whatever aux is, here 0.3, so the high-pass alone
		// shapes the output.
		ASSERT_NEAR(ref[i], out[i], 1e-5) << i;
	}
}

TEST(FilterBreedComb, FirstBlockFadesTheInputIn)
{
	FilterBreedComb f;
	dsp::Filter2p dc = make_dc_blocker();
	std::vector<float> buf(128, 1.f);
	std::vector<float> ref(128);
	for (long i = 0; i < 128; ++i)
	{
		// Linear ramp: 0 at sample 0, 0.5 at sample 32, and 1 from sample 64 on.
		ref[i] = std::min(float(i) / 64, 1.f);
	}
	// The ramp is applied before the high-pass, which shows that the fade acts on the input and
	// not on the output.
	dc.process_block(ref.data(), 128);
	f.process_block(buf.data(), buf.data(), 64);
	f.process_block(buf.data() + 64, buf.data() + 64, 64);
	EXPECT_EQ(0.f, buf[0]);
	for (long i = 0; i < 128; ++i)
	{
		ASSERT_NEAR(ref[i], buf[i], 1e-5) << i;
	}
}

TEST(FilterBreedComb, CutoffChangeGlidesTheDelayOverTheBlock)
{
	FilterBreedComb f;
	design(f, FilterBreedComb::Polarity_POSITIVE, 1000, 0.8f, 1);
	const auto in = dsp_test::make_noise(1024, 0.3f);
	std::vector<float> out(in.size());
	f.process_block(out.data(), in.data(), 1024);
	// One period at 1000 Hz is 44.1 samples; the line's delay is set one sample longer.
	EXPECT_FLOAT_EQ(44.1f + 1, f.use_comb().get_delay_spl());

	// Copied after a run, so both filters continue from the same signal history and differ just by
	// the frequency change that follows.
	FilterBreedComb steady = f;
	f.set_freq(500);
	f.update_filter();
	std::vector<float> out_glide(64);
	std::vector<float> out_steady(64);
	f.process_block(out_glide.data(), in.data(), 64);
	steady.process_block(out_steady.data(), in.data(), 64);
	// The block starts at the old delay and feedback and leaves them behind.
	EXPECT_NEAR(out_steady[0], out_glide[0], 1e-6);
	EXPECT_GT(std::fabs(out_steady[63] - out_glide[63]), 1e-3);
	// At the end of the block the glide has landed on the new period, 44100 / 500 = 88.2, plus the
	// extra sample.
	EXPECT_FLOAT_EQ(88.2f + 1, f.use_comb().get_delay_spl());
	EXPECT_FLOAT_EQ(f.get_feedback(), f.use_comb().get_feedback());
}

// The teeth: |g / (1 - fb z^-(fs / f_comb))| after the DC blocker.
TEST(FilterBreedComb, ResponseMatchesTheCombFormula)
{
	for (auto pol : { FilterBreedComb::Polarity_POSITIVE, FilterBreedComb::Polarity_NEGATIVE })
	{
		for (float fc : { 300.f, 1000.f })
		{
			FilterBreedComb f;
			design(f, pol, fc, 0.5f, 0.5f);
			const double fb = f.get_feedback();
			const double g = f.get_out_gain();
			const double d = jx_test::FS / f.get_comb_freq();
			// With positive polarity, fc and 2 fc fall on peaks and the half multiples in the
			// troughs between them. With negative polarity the delay is half as long and the sign
			// flips, so fc is a peak and 2 fc a trough.
			for (double fm : { fc * 0.5, double(fc), fc * 1.5, fc * 2.0 })
			{
				const std::complex<double> z = std::polar(1.0, -2 * jx_test::PI * fm / jx_test::FS * d);
				const double w = jx_test::warp(fm, 10);
				// Magnitude of s^2 / (s^2 + s / 0.75 + 1) at s = jw, with w relative to 10 Hz;
				// 0.75 matches the resonance given to the reference high-pass.
				const double dc = w * w / std::abs(std::complex<double>(1 - w * w, w / 0.75));
				const double expected = g / std::abs(1.0 - fb * z) * dc;
				const double meas = jx_test::measure_gain(
					[&f] (float* dst, const float* src, long n) { f.process_block(dst, src, n); }, fm
				);
				EXPECT_NEAR(jx_test::to_db(expected), jx_test::to_db(meas), 0.2)
					<< "pol " << pol << " fc " << fc << " f " << fm;
			}
		}
	}
}

TEST(FilterBreedComb, ClearBuffersEmptiesTheLineWithoutRunningPendingUpdate)
{
	FilterBreedComb f;
	design(f, FilterBreedComb::Polarity_POSITIVE, 400, 0.9f, 1);
	auto buf = dsp_test::make_noise(1024);
	f.process_block(buf.data(), buf.data(), 1024);
	// Leaves an update pending. Clearing must keep it pending, while the strong feedback would
	// make any leftover line content show up in the silent run below.
	f.set_freq(800);
	f.clear_buffers();
	EXPECT_TRUE(f.is_update_needed());
	std::vector<float> out(256, 0.f);
	f.process_block(out.data(), out.data(), 256);
	EXPECT_EQ(std::vector<float>(256, 0.f), out);
}

TEST(FilterBreedComb, SampleRateSizesTheLineForTheLowestFrequency)
{
	FilterBreedComb f;
	f.set_sample_freq(192000);
	// At 192 kHz a 20 Hz period takes 9600 samples, so the line needs at least 9603.
	EXPECT_GE(f.use_comb().use_delay_line().get_len(), 192000 / 20 + 3);
	design(f, FilterBreedComb::Polarity_POSITIVE, 20, 0.9f, 1);
	// Longer than two passes through the 9601-sample delay, so the signal has been fed back at the
	// longest delay before the peak is checked.
	auto buf = dsp_test::make_noise(20000);
	f.process_block(buf.data(), buf.data(), long(buf.size()));
	EXPECT_FLOAT_EQ(192000.f / 20 + 1, f.use_comb().get_delay_spl());
	EXPECT_TRUE(std::isfinite(dsp_test::peak(buf.data(), long(buf.size()))));
}
