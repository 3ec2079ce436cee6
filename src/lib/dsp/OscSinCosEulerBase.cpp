/*
 * Writes blocks of sines by rotating unit phasors. A single phasor is spread over four vector
 * lanes a step apart, while the lanes form runs eight independent phasors side by side; both turn
 * by the four-step rotation, so each pass yields four samples per phasor. The rotation must match
 * the phasor's present step, or the samples within a pass and the passes disagree. The lanes form
 * normalizes its phasors before storing them, whereas the single form leaves that to the caller.
 */
#include "dsp/OscSinCosEulerBase.h"

#include "dsp/KernelIsa.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dsp
{

// Squares the rotation twice by the double-angle formulas: a step of 22.5 degrees becomes 45, then
// 90, giving about 0 and 1.
void OscSinCosEulerBase::compute_step_4(float step_cos, float step_sin, float& cos_4, float& sin_4)
{
	const double c1 = step_cos;
	const double s1 = step_sin;
	const double c2 = c1 * c1 - s1 * s1;
	const double s2 = 2 * c1 * s1;
	cos_4 = float(c2 * c2 - s2 * s2);
	sin_4 = float(2 * c2 * s2);
}

void OscSinCosEulerBase::process_block_sin(float* dst, long nbr_spl)
{
	// Under four samples the plain step() loop does all the work, so this identity rotation is
	// passed on unused.
	float cos_4 = 1;
	float sin_4 = 0;
	if (nbr_spl >= 4)
	{
		compute_step_4(_step_cos, _step_sin, cos_4, sin_4);
	}
	process_block_sin(dst, nbr_spl, cos_4, sin_4);
}

void OscSinCosEulerBase::process_blocks_sin_lanes(Lanes& lanes, float dst[], long nbr_spl)
{
#if defined(__x86_64__)
	process_blocks_sin_lanes_avx2(lanes, dst, nbr_spl);
#else
	(void) lanes, (void) dst, (void) nbr_spl;
#endif
}

#if defined(__x86_64__)

// Each lane's phasors k steps ahead, k = 0 .. 3, as process_block_sin sets
// them up, each turned by four steps a pass: sample 4 q + k is phasor k
// after q passes.
PLX_TARGET_AVX2 void OscSinCosEulerBase::process_blocks_sin_lanes_avx2(Lanes& lanes, float dst[], long nbr_spl)
{
	const __m256 sc = _mm256_load_ps(lanes._step_cos);
	const __m256 ss = _mm256_load_ps(lanes._step_sin);
	__m256 c[4];
	__m256 s[4];
	c[0] = _mm256_load_ps(lanes._cos);
	s[0] = _mm256_load_ps(lanes._sin);
	// step()'s products and sums.
	for (int k = 1; k < 4; ++k)
	{
		c[k] = _mm256_sub_ps(_mm256_mul_ps(c[k - 1], sc), _mm256_mul_ps(s[k - 1], ss));
		s[k] = _mm256_add_ps(_mm256_mul_ps(s[k - 1], sc), _mm256_mul_ps(c[k - 1], ss));
	}
	const __m256 sc4 = _mm256_load_ps(lanes._cos_4);
	const __m256 ss4 = _mm256_load_ps(lanes._sin_4);
	for (long pos = 0; pos < nbr_spl; pos += 4)
	{
		for (int k = 0; k < 4; ++k)
		{
			// Stored before turning, so the first row is the present sine: pos 4 and k 2 fill row
			// 6, from dst + 48.
			_mm256_storeu_ps(dst + (pos + k) * LANES, s[k]);
			const __m256 c_new = _mm256_sub_ps(_mm256_mul_ps(c[k], sc4), _mm256_mul_ps(s[k], ss4));
			s[k] = _mm256_add_ps(_mm256_mul_ps(c[k], ss4), _mm256_mul_ps(s[k], sc4));
			c[k] = c_new;
		}
	}
	// Phasor 0 now stands nbr_spl steps on, which gives the extra row, taken before normalizing.
	_mm256_storeu_ps(dst + nbr_spl * LANES, s[0]);
	// normalize()
	const __m256 g = _mm256_div_ps(
		_mm256_set1_ps(1), _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(c[0], c[0]), _mm256_mul_ps(s[0], s[0])))
	);
	_mm256_store_ps(lanes._cos, _mm256_mul_ps(c[0], g));
	_mm256_store_ps(lanes._sin, _mm256_mul_ps(s[0], g));
}

void OscSinCosEulerBase::process_block_sin_avx2(float* dst, long nbr_spl, float cos_4, float sin_4)
{
	const __m128 step_c = _mm_set1_ps(_step_cos);
	// The signs go with the swapped pairs: the cosine lane gets -sin * step_sin, the sine lane
	// +cos * step_sin.
	const __m128 step_s = _mm_setr_ps(-_step_sin, _step_sin, -_step_sin, _step_sin);
	const auto turn = [step_c, step_s] (__m128 v) __attribute__((always_inline)) PLX_TARGET_AVX2
	{
		const __m128 swapped = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1));
		return _mm_add_ps(_mm_mul_ps(v, step_c), _mm_mul_ps(swapped, step_s));
	};
	const __m128 p0 = _mm_setr_ps(_cos, _sin, 0, 0);
	const __m128 p1 = turn(p0);
	const __m128 p2 = turn(p1);
	const __m128 p3 = turn(p2);
	// Regroups the four (cos, sin) pairs into one vector of cosines and one of sines, lane k being
	// k steps ahead.
	const __m128 p01 = _mm_unpacklo_ps(p0, p1);
	const __m128 p23 = _mm_unpacklo_ps(p2, p3);
	const __m128 sc = _mm_set1_ps(cos_4);
	const __m128 ss = _mm_set1_ps(sin_4);
	__m128 c = _mm_movelh_ps(p01, p23);
	__m128 s = _mm_movehl_ps(p23, p01);
	const auto pass = [&] (long pos) __attribute__((always_inline)) PLX_TARGET_AVX2
	{
		_mm_storeu_ps(dst + pos, s);
		const __m128 c_new = _mm_sub_ps(_mm_mul_ps(c, sc), _mm_mul_ps(s, ss));
		s = _mm_add_ps(_mm_mul_ps(c, ss), _mm_mul_ps(s, sc));
		c = c_new;
	};
	long pos = 0;
	for (; pos + 8 <= nbr_spl; pos += 8)
	{
		pass(pos);
		pass(pos + 4);
	}
	// For 14 samples, the loop above writes 0 to 7, this pass 8 to 11, and step() the last two.
	if (pos + 4 <= nbr_spl)
	{
		pass(pos);
		pos += 4;
	}
	// Lane 0 is the phasor after pos steps, just where the remaining samples go on.
	_cos = _mm_cvtss_f32(c);
	_sin = _mm_cvtss_f32(s);
	for (; pos < nbr_spl; ++pos)
	{
		dst[pos] = _sin;
		step();
	}
}

#endif

}  // namespace dsp
