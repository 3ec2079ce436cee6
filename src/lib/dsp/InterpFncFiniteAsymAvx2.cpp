#include "dsp/InterpFncFiniteAsymAvx2.h"

#include "dsp/KernelIsa.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dsp
{

#if defined(__x86_64__)

namespace
{

// Rows j0 and j4, j1 and j5... side by side, turned into columns lane by
// lane: gathers are slow on many processors.
PLX_TARGET_AVX2 inline void InterpFncFiniteAsymAvx2_columns(
	__m256& c0, __m256& c1, __m256& c2, __m256& c3, const float (*coef)[4], __m256i j
)
{
	alignas(32) int32_t jj[8];
	_mm256_store_si256(reinterpret_cast<__m256i*>(jj), j);
	c0 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(coef[jj[0]])), _mm_loadu_ps(coef[jj[4]]), 1);
	c1 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(coef[jj[1]])), _mm_loadu_ps(coef[jj[5]]), 1);
	c2 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(coef[jj[2]])), _mm_loadu_ps(coef[jj[6]]), 1);
	c3 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(coef[jj[3]])), _mm_loadu_ps(coef[jj[7]]), 1);
	const __m256 t0 = _mm256_unpacklo_ps(c0, c1);
	const __m256 t1 = _mm256_unpacklo_ps(c2, c3);
	const __m256 t2 = _mm256_unpackhi_ps(c0, c1);
	const __m256 t3 = _mm256_unpackhi_ps(c2, c3);
	c0 = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(1, 0, 1, 0));
	c1 = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 2, 3, 2));
	c2 = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(1, 0, 1, 0));
	c3 = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(3, 2, 3, 2));
}

template <bool AFFINE>
PLX_TARGET_AVX2 long InterpFncFiniteAsymAvx2_run(
	float dst[], const float src[], long nbr_spl,
	const float (*coef)[4], int lo, int nbr_seg, float val_minus_inf, float val_plus_inf,
	InterpFncFiniteAsymAvx2::Affine const& aff
)
{
	const long end = nbr_spl & ~7L;
	const __m256 offset = _mm256_set1_ps(float(1 - lo));
	const __m256 one = _mm256_set1_ps(1);
	const __m256 top = _mm256_set1_ps(float(nbr_seg + 1));
	const __m256 last = _mm256_set1_ps(float(nbr_seg));
	const __m256 val_lo = _mm256_set1_ps(val_minus_inf);
	const __m256 val_hi = _mm256_set1_ps(val_plus_inf);
	const __m256i minus_one = _mm256_set1_epi32(-1);
	const __m256 in_add = _mm256_set1_ps(aff._in_add);
	const __m256 in_mul = _mm256_set1_ps(aff._in_mul);
	const __m256 out_add = _mm256_set1_ps(aff._out_add);
	const __m256 out_mul = _mm256_set1_ps(aff._out_mul);
	for (long i = 0; i < end; i += 8)
	{
		__m256 x = _mm256_loadu_ps(src + i);
		if constexpr (AFFINE)
		{
			x = _mm256_mul_ps(_mm256_add_ps(x, in_add), in_mul);
		}
		const __m256 shifted = _mm256_add_ps(x, offset);
		const __m256 below = _mm256_cmp_ps(shifted, one, _CMP_NGE_UQ);   // NaN included
		const __m256 above = _mm256_cmp_ps(shifted, top, _CMP_GE_OS);
		// max gives its second operand for a NaN.
		const __m256 clamped = _mm256_min_ps(_mm256_max_ps(shifted, one), last);
		const __m256i j = _mm256_add_epi32(_mm256_cvttps_epi32(clamped), minus_one);
		__m256 c0;
		__m256 c1;
		__m256 c2;
		__m256 c3;
		InterpFncFiniteAsymAvx2_columns(c0, c1, c2, c3, coef, j);
		__m256 y = _mm256_add_ps(_mm256_mul_ps(c3, x), c2);
		y = _mm256_add_ps(_mm256_mul_ps(y, x), c1);
		y = _mm256_add_ps(_mm256_mul_ps(y, x), c0);
		// Never both: a NaN is below only.
		y = _mm256_blendv_ps(y, val_lo, below);
		y = _mm256_blendv_ps(y, val_hi, above);
		if constexpr (AFFINE)
		{
			y = _mm256_mul_ps(_mm256_add_ps(y, out_add), out_mul);
		}
		_mm256_storeu_ps(dst + i, y);
	}
	return end;
}

// Within one piece the mean is a polynomial in the two ends, summed in the
// order of the four-wide loop.
PLX_TARGET_AVX2 long InterpFncFiniteAsymAvx2_mean(
	float dst[], const float x[], long nbr_spl,
	const float (*coef)[4], int lo, int nbr_seg, float (*mean)(float x0, float x1)
)
{
	const long end = nbr_spl & ~7L;
	const __m256 offset = _mm256_set1_ps(float(1 - lo));
	const __m256 one = _mm256_set1_ps(1);
	const __m256 top = _mm256_set1_ps(float(nbr_seg + 1));
	const __m256 last = _mm256_set1_ps(float(nbr_seg));
	const __m256 half = _mm256_set1_ps(0.5f);
	const __m256 third = _mm256_set1_ps(1.0f / 3);
	const __m256 quarter = _mm256_set1_ps(0.25f);
	const __m256i minus_one = _mm256_set1_epi32(-1);
	for (long i = 0; i < end; i += 8)
	{
		const __m256 a = _mm256_loadu_ps(x + i);
		const __m256 b = _mm256_loadu_ps(x + i + 1);
		const __m256 sa = _mm256_add_ps(a, offset);
		const __m256 sb = _mm256_add_ps(b, offset);
		const __m256i ja = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(sa, one), last));
		const __m256i jb = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(sb, one), last));
		const __m256 inside = _mm256_and_ps(
			_mm256_and_ps(_mm256_cmp_ps(sa, one, _CMP_GE_OS), _mm256_cmp_ps(sa, top, _CMP_LT_OS)),
			_mm256_and_ps(_mm256_cmp_ps(sb, one, _CMP_GE_OS), _mm256_cmp_ps(sb, top, _CMP_LT_OS))
		);
		const __m256 same = _mm256_and_ps(inside, _mm256_castsi256_ps(_mm256_cmpeq_epi32(ja, jb)));
		__m256 c0;
		__m256 c1;
		__m256 c2;
		__m256 c3;
		InterpFncFiniteAsymAvx2_columns(c0, c1, c2, c3, coef, _mm256_add_epi32(ja, minus_one));
		const __m256 sum = _mm256_add_ps(a, b);
		const __m256 sq = _mm256_add_ps(_mm256_mul_ps(a, a), _mm256_mul_ps(b, b));
		__m256 y = _mm256_mul_ps(_mm256_mul_ps(c3, quarter), _mm256_mul_ps(sum, sq));
		y = _mm256_add_ps(y, _mm256_mul_ps(_mm256_mul_ps(c2, third), _mm256_add_ps(sq, _mm256_mul_ps(a, b))));
		y = _mm256_add_ps(y, _mm256_mul_ps(_mm256_mul_ps(c1, half), sum));
		y = _mm256_add_ps(y, c0);
		_mm256_storeu_ps(dst + i, y);
		const int same_mask = _mm256_movemask_ps(same);
		if (same_mask != 0xFF)
		{
			for (int k = 0; k < 8; ++k)
			{
				if ((same_mask & (1 << k)) == 0)
				{
					dst[i + k] = mean(x[i + k], x[i + k + 1]);
				}
			}
		}
	}
	return end;
}

}  // namespace

long InterpFncFiniteAsymAvx2::compute_mean_block(
	float dst[], const float x[], long nbr_spl,
	const float (*coef)[4], int lo, int nbr_seg, float (*mean)(float x0, float x1)
)
{
	return InterpFncFiniteAsymAvx2_mean(dst, x, nbr_spl, coef, lo, nbr_seg, mean);
}

long InterpFncFiniteAsymAvx2::compute_block(
	float dst[], const float src[], long nbr_spl,
	const float (*coef)[4], int lo, int nbr_seg, float val_minus_inf, float val_plus_inf,
	Affine const* aff_ptr
)
{
	if (aff_ptr != nullptr)
	{
		return InterpFncFiniteAsymAvx2_run<true>(
			dst, src, nbr_spl, coef, lo, nbr_seg, val_minus_inf, val_plus_inf, *aff_ptr
		);
	}
	return InterpFncFiniteAsymAvx2_run<false>(
		dst, src, nbr_spl, coef, lo, nbr_seg, val_minus_inf, val_plus_inf, Affine {}
	);
}

#else

long InterpFncFiniteAsymAvx2::compute_block(float*, const float*, long, const float (*)[4], int, int, float, float, Affine const*)
{
	return 0;
}

long InterpFncFiniteAsymAvx2::compute_mean_block(float*, const float*, long, const float (*)[4], int, int, float (*)(float, float))
{
	return 0;
}

#endif

}  // namespace dsp
