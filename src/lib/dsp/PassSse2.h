#pragma once

// Four-sample steps of the double-precision recursions, shared by their plain
// and fused block loops: each runs the scalar path's operations in its order,
// so every loop built on them gives the same bits.
#if defined(__SSE2__)
#include <emmintrin.h>

namespace dsp
{

// Mean square: y = b (x²(n) + x²(n-1)) - a y, the sums in vectors, the
// recursion sample by sample. `last` holds the square before the pass in its
// upper lane and the pass's last square afterwards.
inline void pass_sse2_rms(__m128d xa, __m128d xb, __m128d vb, double a, __m128d& last, double& y)
{
	const __m128d sqa = _mm_mul_pd(xa, xa);
	const __m128d sqb = _mm_mul_pd(xb, xb);
	const __m128d ffa = _mm_mul_pd(vb, _mm_add_pd(sqa, _mm_shuffle_pd(last, sqa, 1)));
	const __m128d ffb = _mm_mul_pd(vb, _mm_add_pd(sqb, _mm_shuffle_pd(sqa, sqb, 1)));
	y = _mm_cvtsd_f64(ffa) - a * y;
	y = _mm_cvtsd_f64(_mm_unpackhi_pd(ffa, ffa)) - a * y;
	y = _mm_cvtsd_f64(ffb) - a * y;
	y = _mm_cvtsd_f64(_mm_unpackhi_pd(ffb, ffb)) - a * y;
	last = sqb;
}

// Biquad: the feed-forward sums two at a time, the feedback sample by sample;
// answers the four outputs. `prev` holds x(n-2), x(n-1) of the pass's first
// sample and the pass's last two inputs afterwards.
inline __m128 pass_sse2_biquad(__m128d xa, __m128d xb, __m128d vb0, __m128d vb1, __m128d vb2,
	double a1, double a2, __m128d& prev, double& y1, double& y2)
{
	auto ff = [&](__m128d x, __m128d xm1, __m128d xm2)
	{
		return _mm_add_pd(_mm_mul_pd(vb0, x), _mm_add_pd(_mm_mul_pd(vb1, xm1), _mm_mul_pd(vb2, xm2)));
	};
	const __m128d ffa = ff(xa, _mm_shuffle_pd(prev, xa, 1), prev);
	const __m128d ffb = ff(xb, _mm_shuffle_pd(xa, xb, 1), xa);
	const double ya = _mm_cvtsd_f64(ffa) - (a1 * y1 + a2 * y2);
	const double yb = _mm_cvtsd_f64(_mm_unpackhi_pd(ffa, ffa)) - (a1 * ya + a2 * y1);
	const double yc = _mm_cvtsd_f64(ffb) - (a1 * yb + a2 * ya);
	const double yd = _mm_cvtsd_f64(_mm_unpackhi_pd(ffb, ffb)) - (a1 * yc + a2 * yb);
	prev = xb;
	y2 = yc;
	y1 = yd;
	const __m128 lo = _mm_cvtpd_ps(_mm_setr_pd(ya, yb));
	const __m128 hi = _mm_cvtpd_ps(_mm_setr_pd(yc, yd));
	return _mm_movelh_ps(lo, hi);
}

}  // namespace dsp

#endif
