// Compiled for AVX2 function by function; runs only when the processor has it.
#include "dsp/FFTRealAvx2.h"

#include "dsp/KernelIsa.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dsp
{

#if defined(__x86_64__)

namespace
{

PLX_TARGET_AVX2 inline __m256 FFTRealAvx2_rev(__m256 v)
{
	// _mm256_set_epi32 takes the highest lane first, so lane 0 receives v[7] and lane 7 receives
	// v[0].
	return _mm256_permutevar8x32_ps(v, _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Eight elements in decreasing index order, ending at p.
PLX_TARGET_AVX2 inline __m256 FFTRealAvx2_ld_rev(float const* p)
{
	return FFTRealAvx2_rev(_mm256_loadu_ps(p - 7));
}

PLX_TARGET_AVX2 inline void FFTRealAvx2_st_rev(float* p, __m256 v)
{
	_mm256_storeu_ps(p - 7, FFTRealAvx2_rev(v));
}

}  // namespace

// Groups of eight twiddle indices from 1 on, the last one overlapping the
// group before it so that it ends at quart - 1.
PLX_TARGET_AVX2 void FFTRealAvx2::combine_fwd(float* dst, float const* src, float const* lut, long len, int level)
{
	const long half = 1L << level;
	const long quart = half >> 1;
	const long grp = half << 1;
	for (long g = 0; g < len; g += grp)
	{
		float const* s = src + g;
		float* d = dst + g;
		d[0] = s[0] + s[half];
		d[half] = s[0] - s[half];
		// At bin quart the twiddle has cosine 0 and sine 1, so the second spectrum's value moves
		// unchanged into the imaginary slot.
		d[quart] = s[quart];
		d[half + quart] = s[half + quart];
		// With level 5, quart is 16 and j0 runs 1, 8: bins 1-8, then 8-15. Bin 8 is computed
		// twice, which is harmless only while src and dst are distinct. A quart of 8 would step to
		// j0 = 0 and overwrite d[0], hence level >= 5.
		for (long j0 = 1; ; j0 = (j0 + 8 < quart - 8) ? j0 + 8 : quart - 8)
		{
			const __m256 c = _mm256_loadu_ps(lut + j0);
			// Sine is the cosine table read backwards from quart - j0; only lut[1] ... lut[quart -
			// 1] are touched.
			const __m256 sn = FFTRealAvx2_ld_rev(lut + quart - j0);
			const __m256 er = _mm256_loadu_ps(s + j0);
			const __m256 ei = _mm256_loadu_ps(s + quart + j0);
			const __m256 orr = _mm256_loadu_ps(s + half + j0);
			const __m256 oi = _mm256_loadu_ps(s + half + quart + j0);
			// Multiply and subtract stay separate: a fused form rounds once and could change the
			// bits.
			const __m256 tr = _mm256_sub_ps(_mm256_mul_ps(c, orr), _mm256_mul_ps(sn, oi));
			const __m256 ti = _mm256_add_ps(_mm256_mul_ps(sn, orr), _mm256_mul_ps(c, oi));
			_mm256_storeu_ps(d + j0, _mm256_add_ps(er, tr));
			_mm256_storeu_ps(d + half + j0, _mm256_add_ps(ei, ti));
			// Bins above quart come from the same er, ei, tr and ti by symmetry, stored downwards
			// from half - 1 and grp - 1.
			FFTRealAvx2_st_rev(d + half - j0, _mm256_sub_ps(er, tr));
			FFTRealAvx2_st_rev(d + grp - j0, _mm256_sub_ps(ti, ei));
			if (j0 == quart - 8)
			{
				break;
			}
		}
	}
}

// Undoes combine_fwd without halving, so each pass doubles the values. beg must be a group start.
// With odd_flag the lower half of each group in dst keeps its old content.
PLX_TARGET_AVX2 void FFTRealAvx2::combine_inv(float* dst, float const* src, float const* lut, long beg, long end, int level, bool odd_flag)
{
	const long half = 1L << level;
	const long quart = half >> 1;
	const long grp = half << 1;
	for (long g = beg; g < end; g += grp)
	{
		float const* s = src + g;
		float* d = dst + g;
		if (! odd_flag)
		{
			// Forward turns 3 and 1 into 4 and 2; here they become 6 and 2, twice the inputs. The
			// bins at quart were merely copied, hence their factor 2.
			d[0] = s[0] + s[half];
			d[quart] = 2 * s[quart];
		}
		d[half] = s[0] - s[half];
		d[half + quart] = 2 * s[half + quart];
		for (long j0 = 1; ; j0 = (j0 + 8 < quart - 8) ? j0 + 8 : quart - 8)
		{
			const __m256 c = _mm256_loadu_ps(lut + j0);
			const __m256 sn = FFTRealAvx2_ld_rev(lut + quart - j0);
			const __m256 yr = _mm256_loadu_ps(s + j0);
			const __m256 yi = _mm256_loadu_ps(s + half + j0);
			const __m256 zr = FFTRealAvx2_ld_rev(s + half - j0);
			const __m256 zi = FFTRealAvx2_ld_rev(s + grp - j0);
			if (! odd_flag)
			{
				_mm256_storeu_ps(d + j0, _mm256_add_ps(yr, zr));
				_mm256_storeu_ps(d + quart + j0, _mm256_sub_ps(yi, zi));
			}
			const __m256 tr = _mm256_sub_ps(yr, zr);
			const __m256 ti = _mm256_add_ps(yi, zi);
			// Multiplying by the conjugate twiddle cancels the forward rotation.
			_mm256_storeu_ps(d + half + j0, _mm256_add_ps(_mm256_mul_ps(tr, c), _mm256_mul_ps(ti, sn)));
			_mm256_storeu_ps(d + half + quart + j0, _mm256_sub_ps(_mm256_mul_ps(ti, c), _mm256_mul_ps(tr, sn)));
			if (j0 == quart - 8)
			{
				break;
			}
		}
	}
}

#else

// Keeps both symbols defined on other processors; dst is left untouched.
void FFTRealAvx2::combine_fwd(float*, float const*, float const*, long, int) {}
void FFTRealAvx2::combine_inv(float*, float const*, float const*, long, long, int, bool) {}

#endif

}  // namespace dsp
