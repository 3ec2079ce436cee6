/*
 * Tracks the running mean square of a signal with a one-pole recursion on squared samples. Either
 * setter rederives the two coefficients and leaves the running state alone, so the level carries
 * on across a change. The block methods advance the last square and the mean square together,
 * while the replay runs the same recursion on caller-supplied state.
 */
#include "dsp/RmsDetector.h"

#include "dsp/PassSse2.h"
#include "dsp/dsp_def.h"

#include <cmath>

namespace dsp
{

RmsDetector::RmsDetector()
{
	// Without this both coefficients stay 0 and every result would be 0 until a setter ran.
	update_coefs();
}

void RmsDetector::set_sample_freq(float fs)
{
	_sample_freq = fs;
	update_coefs();
}

void RmsDetector::set_analysis_time(float t)
{
	_analysis_time = t;
	update_coefs();
}

void RmsDetector::update_coefs()
{
	const float nbr_spl = _analysis_time * _sample_freq;
	const double k = 1.0 / std::tan(3.141592653589793 / nbr_spl);
	// Since 2b = 1 + a, a steady input settles at exactly its square, rounding aside. With 44100
	// Hz and 0.03 s, nbr_spl is 1323, k about 421.1, b about 0.00237 and a about -0.99526.
	_coef_b = float(1 / (k + 1));
	_coef_a = float((1 - k) / (k + 1));
}

double RmsDetector::get_hold(long nbr_spl) const
{
	// With zero input each step multiplies the mean square by -a; over 1323 samples at the default
	// settings about 0.0019 is left.
	return std::pow(-double(_coef_a), double(nbr_spl));
}

void RmsDetector::replay_mean_sq(double dst[], const float src[], long nbr_spl, long stride, double last_sq, double mean_sq) const
{
	const double b = _coef_b;
	const double a = _coef_a;
	double x2_prev = last_sq;
	double y = mean_sq;
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		const double x = src[pos * stride];
		const double x2 = x * x;
		y = b * (x2 + x2_prev) - a * y;
		x2_prev = x2;
		dst[pos] = y;
	}
}

void RmsDetector::clear_buffers()
{
	_mem_x2 = 0;
	_mem_y = 0;
}

bool RmsDetector::check_denormal() const
{
	return !is_denormal(float(_mem_y));
}

// The squares and the feed-forward sums of four samples in vectors; the
// recursion stays sample by sample, with the scalar path's operations in its
// order, so the results are the same bits.
inline __attribute__((always_inline))
float RmsDetector::run_analysis(const float src[], long nbr_spl)
{
	const double b = _coef_b;
	const double a = _coef_a;
	double x2_prev = _mem_x2;
	double y = _mem_y;
	long pos = 0;
#if defined(__SSE2__)
	if (nbr_spl >= 4)
	{
		const __m128d vb = _mm_set1_pd(b);
		// The square before the pass's first sample in the upper lane.
		__m128d last = _mm_set1_pd(x2_prev);
		for (; pos + 4 <= nbr_spl; pos += 4)
		{
			const __m128 x_ps = _mm_loadu_ps(src + pos);
			const __m128d xa = _mm_cvtps_pd(x_ps);
			// The conversion widens only the two low floats, so samples 2 and 3 are moved down
			// first.
			const __m128d xb = _mm_cvtps_pd(_mm_movehl_ps(x_ps, x_ps));
			pass_sse2_rms(xa, xb, vb, a, last, y);
		}
		x2_prev = _mm_cvtsd_f64(_mm_unpackhi_pd(last, last));
	}
#endif
	// Takes the up to three samples left over, or the whole block without SSE2.
	for (; pos < nbr_spl; ++pos)
	{
		const double x2 = double(src[pos]) * double(src[pos]);
		y = b * (x2 + x2_prev) - a * y;
		x2_prev = x2;
	}
	_mem_x2 = x2_prev;
	_mem_y = y;
	return float(std::sqrt(y));
}

float RmsDetector::analyse_block(const float src[], long nbr_spl)
{
	if (KernelIsa::is_avx2())
	{
		return run_analysis_avx2(src, nbr_spl);
	}
	return run_analysis(src, nbr_spl);
}

float RmsDetector::run_analysis_avx2(const float src[], long nbr_spl)
{
	// The forced inlining compiles the body again here, under this method's AVX2 target.
	return run_analysis(src, nbr_spl);
}

void RmsDetector::process_block(float dst[], const float src[], long nbr_spl)
{
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		// The input is read before the output is written, so dst may be src.
		dst[pos] = float(std::sqrt(process_sample(src[pos])));
	}
}

void RmsDetector::process_block_no_sqrt(float dst[], const float src[], long nbr_spl)
{
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		dst[pos] = float(process_sample(src[pos]));
	}
}

void RmsDetector::constant_block(float val, long nbr_spl)
{
	const double x2 = double(val) * double(val);
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		process_sample_sq(x2);
	}
}

}  // namespace dsp
