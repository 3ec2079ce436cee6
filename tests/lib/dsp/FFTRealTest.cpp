/*
 * Checks a real FFT of power-of-two length in both directions. Forward results are compared with a
 * plain DFT, with known spectra and with hand-worked small cases; the inverse is unscaled, so a
 * round trip returns n times the signal. Further tests pin the exact output bits for each kernel
 * set and compare the partial inverse with the full one. The kernel choice is a library-wide
 * switch, so the tests that change it end by turning AVX2 off.
 */
#include "dsp/FFTReal.h"

#include "dsp/KernelIsa.h"

#include "BitPrint.h"
#include "RandomSignal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace
{

// The packed layout, straight from its definition, in double.
std::vector<double> reference_spectrum(std::vector<float> const& x)
{
	// Cosine sums go to slots 0 to n/2 and sine sums, with a plus sign, to the slots after them.
	// For n = 8 that is five cosine slots, 0 to 4, and three sine slots, 5 to 7.
	const long n = long(x.size());
	std::vector<double> f(static_cast<size_t>(n), 0.0);
	for (long k = 0; k <= n / 2; ++k)
	{
		double re = 0;
		double im = 0;
		for (long t = 0; t < n; ++t)
		{
			// Reducing k * t modulo n keeps the angle within one turn, which keeps the sine and
			// cosine accurate for large products.
			const double a = 2 * std::numbers::pi * double((k * t) % n) / double(n);
			re += x[t] * std::cos(a);
			im += x[t] * std::sin(a);
		}
		f[k] = re;
		// Bins 0 and n/2 have no sine part. Writing one for k = 0 would overwrite slot n/2, and
		// for k = n/2 it would fall past the end.
		if (k > 0 && k < n / 2)
		{
			f[n / 2 + k] = im;
		}
	}
	if (n == 1)
	{
		f[0] = x[0];
	}
	return f;
}

}  // namespace

TEST(FFTReal, forward_gives_the_packed_layout_of_the_plain_dft)
{
	for (long n : { 1L, 2L, 4L, 8L, 16L, 32L, 64L, 256L, 1024L })
	{
		dsp::FFTReal<float> fft(n);
		const auto x = plx_test::random_signal(n, unsigned(n));
		std::vector<float> f(static_cast<size_t>(n));
		fft.do_fft(f.data(), x.data());
		const auto ref = reference_spectrum(x);
		// Allows for rounding that grows with the length: about 1.1e-5 for n = 1 and 3.2e-3 for n
		// = 1024.
		const double tol = 1e-5 * std::sqrt(double(n)) * std::log2(double(n) + 1) + 1e-6;
		for (long k = 0; k < n; ++k)
		{
			ASSERT_NEAR(ref[k], f[k], tol) << "n " << n << " k " << k;
		}
	}
}

TEST(FFTReal, inverse_of_forward_is_n_times_the_signal_for_every_length_up_to_65536)
{
	for (int bits = 0; bits <= 16; ++bits)
	{
		const long n = 1L << bits;
		dsp::FFTReal<float> fft(n);
		const auto x = plx_test::random_signal(n, unsigned(bits + 100));
		std::vector<float> f(static_cast<size_t>(n));
		std::vector<float> y(static_cast<size_t>(n));
		fft.do_fft(f.data(), x.data());
		fft.do_ifft(f.data(), y.data());
		double err = 0;
		for (long i = 0; i < n; ++i)
		{
			// Neither direction divides by n, so the signal is scaled up before the comparison.
			err = std::max(err, std::fabs(double(y[i]) - double(n) * x[i]));
		}
		// The rotating phasors of the long passes drift a little.
		const double tol = double(n) * (bits > 12 ? 1e-3 : 1e-6);
		// The limit is about 0.004 at n = 4096 and 8.2 at n = 8192, where the samples themselves
		// are also n times larger.
		EXPECT_LT(err, tol) << "n " << n;
	}
}

TEST(FFTReal, impulse_and_sine_have_their_known_spectra)
{
	dsp::FFTReal<float> fft8(8);
	const float imp[8] = { 1, 0, 0, 0, 0, 0, 0, 0 };
	float f[8];
	fft8.do_fft(f, imp);
	for (int k = 0; k < 8; ++k)
	{
		// At time 0 every cosine is 1 and every sine is 0, so slots 0 to 4 hold 1 and slots 5 to 7
		// hold 0.
		EXPECT_FLOAT_EQ(k <= 4 ? 1.0f : 0.0f, f[k]) << k;
	}

	for (long n : { 8L, 64L, 4096L, 16384L })
	{
		dsp::FFTReal<float> fft(n);
		std::vector<float> x(static_cast<size_t>(n));
		std::vector<float> c(static_cast<size_t>(n));
		for (long i = 0; i < n; ++i)
		{
			// One sine period lands in the first sine slot, n/2 + 1, and three cosine periods in
			// slot 3, each with the height n/2. At n = 8, bin 3 is still below the Nyquist bin 4.
			x[i] = float(std::sin(2 * std::numbers::pi * double(i) / double(n)));
			c[i] = float(std::cos(2 * std::numbers::pi * 3 * double(i) / double(n)));
		}
		std::vector<float> fs(static_cast<size_t>(n));
		std::vector<float> fc(static_cast<size_t>(n));
		fft.do_fft(fs.data(), x.data());
		fft.do_fft(fc.data(), c.data());
		const double tol = 1e-4 * double(n);
		for (long k = 0; k < n; ++k)
		{
			ASSERT_NEAR(k == n / 2 + 1 ? n / 2.0 : 0.0, fs[k], tol) << "sine n " << n << " k " << k;
			ASSERT_NEAR(k == 3 ? n / 2.0 : 0.0, fc[k], tol) << "cosine n " << n << " k " << k;
		}
	}
}

TEST(FFTReal, two_point_and_four_point_transforms_follow_their_formulas)
{
	dsp::FFTReal<float> fft2(2);
	const float x2[2] = { 3, 5 };
	float f2[2];
	float y2[2];
	fft2.do_fft(f2, x2);
	// Sum and difference: 3 + 5 and 3 - 5. The inverse gives 8 - 2 = 6 and 8 + 2 = 10, twice the
	// input.
	EXPECT_EQ(8, f2[0]);
	EXPECT_EQ(-2, f2[1]);
	fft2.do_ifft(f2, y2);
	EXPECT_EQ(6, y2[0]);
	EXPECT_EQ(10, y2[1]);

	dsp::FFTReal<float> fft4(4);
	const float x4[4] = { 1, 2, 4, 8 };
	float f4[4];
	float y4[4];
	fft4.do_fft(f4, x4);
	// By slot: 1 + 2 + 4 + 8 = 15, 1 - 4 = -3, 1 - 2 + 4 - 8 = -5, and the sine sum 2 - 8 = -6.
	// Small whole numbers are exact in float, so equality can be asked for.
	EXPECT_EQ(15, f4[0]);
	EXPECT_EQ(-3, f4[1]);
	EXPECT_EQ(-5, f4[2]);
	EXPECT_EQ(-6, f4[3]);
	fft4.do_ifft(f4, y4);
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(4 * x4[i], y4[i]);
	}
}

TEST(FFTReal, lengths_that_are_not_powers_of_two_are_refused)
{
	for (long n : { 0L, -8L, 3L, 6L, 100L, 65535L })
	{
		// The constructor itself must throw; no transform is run.
		EXPECT_THROW(dsp::FFTReal<float> fft(n), std::runtime_error) << n;
	}
}

TEST(FFTReal, transforms_keep_their_exact_figures)
{
	// Bit patterns of both directions, taken before the passes were vectorised:
	// the faster passes must round exactly as the plain ones did.
	struct Case { int bits; uint64_t fwd; uint64_t inv; };
	// Each row gives the base-2 logarithm of the length, then the expected figure for each
	// direction. The figures depend on the seeds used below, so changing a seed invalidates them.
	const Case cases[] = {
		{ 0, 16099234168604715221ULL, 11925213113675675883ULL },
		{ 1, 8611705246865615118ULL, 14263185151523238938ULL },
		{ 2, 5657504906686744850ULL, 13769437560670607878ULL },
		{ 3, 9160819948165771670ULL, 1369597461516470991ULL },
		{ 4, 9470626633232070864ULL, 12679407099562858544ULL },
		{ 5, 9503845739111923772ULL, 4802315362375100950ULL },
		{ 6, 17297832504958567623ULL, 17553067411648810386ULL },
		{ 7, 11476002577589981546ULL, 10690567876973644031ULL },
		{ 8, 4044427918695180140ULL, 4461917547776844924ULL },
		{ 9, 17886088920693404584ULL, 16103714949345753083ULL },
		{ 10, 15327997971026370068ULL, 15262422590327808781ULL },
		{ 12, 3240123801551185523ULL, 17171508798392303989ULL },
		{ 13, 17977743451562755448ULL, 7901578389416315960ULL },
		{ 15, 6961097820889708314ULL, 3276985692033856923ULL },
	};
	// Each instruction set the processor has.
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		for (auto const& c : cases)
		{
			const long n = 1L << c.bits;
			dsp::FFTReal<float> fft(n);
			const auto x = plx_test::random_signal(n, unsigned(c.bits + 7));
			// The inverse gets its own random bins, so a change in the forward transform cannot
			// show up as a failure of the inverse.
			const auto bins = plx_test::random_signal(n, unsigned(c.bits + 300));
			std::vector<float> f(static_cast<size_t>(n));
			std::vector<float> y(static_cast<size_t>(n));
			fft.do_fft(f.data(), x.data());
			fft.do_ifft(bins.data(), y.data());
			plx_test::BitPrint pf;
			plx_test::BitPrint pi;
			pf.add(f.data(), n);
			pi.add(y.data(), n);
			// Both kernel sets are held to the same figures, so they must agree with each other
			// bit for bit.
			EXPECT_EQ(c.fwd, pf.get()) << "forward, n " << n << " avx2 " << isa;
			EXPECT_EQ(c.inv, pi.get()) << "inverse, n " << n << " avx2 " << isa;
		}
	}
	dsp::KernelIsa::use_avx2(false);
}

TEST(FFTReal, the_upper_odd_inverse_gives_those_samples_of_the_full_inverse_exactly)
{
	// Each instruction set the processor has.
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		for (int bits : { 0, 1, 2, 3, 4, 5, 8, 12, 13, 14 })
		{
			const long n = 1L << bits;
			dsp::FFTReal<float> fft(n);
			const auto bins = plx_test::random_signal(n, unsigned(bits + 40));
			std::vector<float> full(static_cast<size_t>(n));
			// The filler makes a wanted sample that was never written stand out in the comparison.
			std::vector<float> odd(static_cast<size_t>(n), 1e30f);
			fft.do_ifft(bins.data(), full.data());
			fft.do_ifft_upper_odd(bins.data(), odd.data());
			// Only odd indices in the upper half are compared: 5 and 7 for n = 8, 3 for n = 4.
			for (long i = n / 2 + 1; i < n; i += 2)
			{
				ASSERT_EQ(full[i], odd[i]) << "n " << n << " i " << i << " avx2 " << isa;
			}
			// For n = 2 the loop would start at 2 and check nothing, so index 1 is compared here.
			if (n == 2)
			{
				EXPECT_EQ(full[1], odd[1]);
			}
		}
	}
	dsp::KernelIsa::use_avx2(false);
}
