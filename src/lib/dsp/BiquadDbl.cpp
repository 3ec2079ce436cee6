/*
 * Filters float blocks in place through a second-order section with double-precision sums, alone
 * or while an RMS detector measures the same input. A block loads coefficients and histories into
 * locals, takes samples in fours through SSE2 helpers where the build has them, finishes the rest
 * one by one and writes the histories back. The public processing calls ask KernelIsa which of two
 * copies of one inlined body to run. copy_z_eq must supply the coefficients first, or the section
 * passes its input.
 */
#include "dsp/BiquadDbl.h"

#include "dsp/Biquad.h"
#include "dsp/PassSse2.h"
#include "dsp/RmsDetector.h"

#include <cmath>

namespace dsp
{

// Widening to double is exact, so the response is the one designed in single precision. The
// histories stay, and a running filter carries on from them.
void BiquadDbl::copy_z_eq(Biquad const& design)
{
	float b[3];
	float a[3];
	design.get_z_eq(b, a);
	for (int k = 0; k < 3; ++k)
	{
		_b[k] = b[k];
		_a[k] = a[k];
	}
}

void BiquadDbl::clear_buffers()
{
	_x1 = 0;
	_x2 = 0;
	_y1 = 0;
	_y2 = 0;
}

// Four samples per pass: their feed-forward sums two at a time in vectors,
// only the feedback sample by sample. Lane by lane these are the scalar
// operations in the scalar order, so the bits are the same.
inline __attribute__((always_inline))
void BiquadDbl::run(float data[], long nbr_spl)
{
	const double b0 = _b[0];
	const double b1 = _b[1];
	const double b2 = _b[2];
	const double a1 = _a[1];
	const double a2 = _a[2];
	double x1 = _x1;
	double x2 = _x2;
	double y1 = _y1;
	double y2 = _y2;
	long i = 0;
#if defined(__SSE2__)
	if (nbr_spl >= 4)
	{
		const __m128d vb0 = _mm_set1_pd(b0);
		const __m128d vb1 = _mm_set1_pd(b1);
		const __m128d vb2 = _mm_set1_pd(b2);
		// x(n-2), x(n-1) of the pass's first sample.
		__m128d prev = _mm_setr_pd(x2, x1);
		for (; i + 4 <= nbr_spl; i += 4)
		{
			const __m128 in = _mm_loadu_ps(data + i);
			const __m128d xa = _mm_cvtps_pd(in);
			const __m128d xb = _mm_cvtps_pd(_mm_movehl_ps(in, in));
			_mm_storeu_ps(data + i, pass_sse2_biquad(xa, xb, vb0, vb1, vb2, a1, a2, prev, y1, y2));
		}
		// prev ends with the last two inputs, the older in the low lane, ready for the scalar
		// tail: of 10 samples, 8 go through the vectors and 2 through the tail.
		x2 = _mm_cvtsd_f64(prev);
		x1 = _mm_cvtsd_f64(_mm_unpackhi_pd(prev, prev));
	}
#endif
	for (; i < nbr_spl; ++i)
	{
		const double x = data[i];
		const double y = b0 * x + (b1 * x1 + b2 * x2) - (a1 * y1 + a2 * y2);
		// Only the stored output is rounded to float; y1 takes the unrounded double, which keeps
		// that rounding out of the feedback.
		data[i] = float(y);
		x2 = x1;
		x1 = x;
		y2 = y1;
		y1 = y;
	}
	_x1 = x1;
	_x2 = x2;
	_y1 = y1;
	_y2 = y2;
}

void BiquadDbl::process_block(float data[], long nbr_spl)
{
	if (KernelIsa::is_avx2())
	{
		run_avx2(data, nbr_spl);
		return;
	}
	run(data, nbr_spl);
}

void BiquadDbl::run_avx2(float data[], long nbr_spl)
{
	run(data, nbr_spl);
}

// Each pass the operations of analyse_block on the input, then those of
// process_block, in their orders.
inline __attribute__((always_inline))
float BiquadDbl::run_after_rms(RmsDetector& rms, float data[], long nbr_spl)
{
	const double rb = rms._coef_b;
	const double ra = rms._coef_a;
	// The square of the previous input, unlike x2, which is the filter's input two samples back.
	double x2_prev = rms._mem_x2;
	double r = rms._mem_y;
	const double b0 = _b[0];
	const double b1 = _b[1];
	const double b2 = _b[2];
	const double a1 = _a[1];
	const double a2 = _a[2];
	double x1 = _x1;
	double x2 = _x2;
	double y1 = _y1;
	double y2 = _y2;
	long i = 0;
#if defined(__SSE2__)
	if (nbr_spl >= 4)
	{
		const __m128d vrb = _mm_set1_pd(rb);
		const __m128d vb0 = _mm_set1_pd(b0);
		const __m128d vb1 = _mm_set1_pd(b1);
		const __m128d vb2 = _mm_set1_pd(b2);
		__m128d last = _mm_set1_pd(x2_prev);
		__m128d prev = _mm_setr_pd(x2, x1);
		for (; i + 4 <= nbr_spl; i += 4)
		{
			const __m128 in = _mm_loadu_ps(data + i);
			const __m128d xa = _mm_cvtps_pd(in);
			const __m128d xb = _mm_cvtps_pd(_mm_movehl_ps(in, in));
			pass_sse2_rms(xa, xb, vrb, ra, last, r);
			_mm_storeu_ps(data + i, pass_sse2_biquad(xa, xb, vb0, vb1, vb2, a1, a2, prev, y1, y2));
		}
		x2_prev = _mm_cvtsd_f64(_mm_unpackhi_pd(last, last));
		x2 = _mm_cvtsd_f64(prev);
		x1 = _mm_cvtsd_f64(_mm_unpackhi_pd(prev, prev));
	}
#endif
	for (; i < nbr_spl; ++i)
	{
		const double x = data[i];
		// Squared before data[i] is overwritten below, so the detector measures the filter's input
		// and not its output.
		const double sq = double(data[i]) * double(data[i]);
		r = rb * (sq + x2_prev) - ra * r;
		x2_prev = sq;
		const double y = b0 * x + (b1 * x1 + b2 * x2) - (a1 * y1 + a2 * y2);
		data[i] = float(y);
		x2 = x1;
		x1 = x;
		y2 = y1;
		y1 = y;
	}
	rms._mem_x2 = x2_prev;
	rms._mem_y = r;
	_x1 = x1;
	_x2 = x2;
	_y1 = y1;
	_y2 = y2;
	// The root is taken once per block, from the mean square after the last sample; 0 samples give
	// the level the detector already held.
	return float(std::sqrt(r));
}

float BiquadDbl::process_block_after_rms(RmsDetector& rms, float data[], long nbr_spl)
{
	if (KernelIsa::is_avx2())
	{
		return run_after_rms_avx2(rms, data, nbr_spl);
	}
	return run_after_rms(rms, data, nbr_spl);
}

float BiquadDbl::run_after_rms_avx2(RmsDetector& rms, float data[], long nbr_spl)
{
	return run_after_rms(rms, data, nbr_spl);
}

}  // namespace dsp
