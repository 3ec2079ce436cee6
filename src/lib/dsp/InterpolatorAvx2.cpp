// The AVX2 kernels, compiled for that instruction set function by function:
// the rest of the library stays on the base set, and nothing here runs unless
// the processor has AVX2.
#include "dsp/Interpolator.h"
#include "dsp/KernelIsa.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dsp
{

#if defined(__x86_64__)

namespace
{

// As the SSE2 version: the unsigned high product, less f where a is negative.
// f_odd is f >> 32 in each 64-bit lane.
PLX_TARGET_AVX2 inline __m256i Interpolator_mul_hi_su(__m256i a, __m256i f, __m256i f_odd)
{
	const __m256i even = _mm256_mul_epu32(a, f);
	const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(a, 32), f_odd);
	const __m256i hi = _mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0xAA);
	return _mm256_sub_epi32(hi, _mm256_and_si256(_mm256_srai_epi32(a, 31), f));
}

PLX_TARGET_AVX2 inline __m256i Interpolator_half(__m256i d)
{
	return _mm256_srai_epi32(_mm256_add_epi32(d, _mm256_srli_epi32(d, 31)), 1);
}

// Four neighbours x(-1) .. x2 of outputs k and k + 4 side by side, one in
// each half.
PLX_TARGET_AVX2 inline __m256i Interpolator_load_pair(int16_t const* table, int32_t const* idx, int k)
{
	const __m128i lo = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(table + idx[k] - 1));
	const __m128i hi = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(table + idx[k + 4] - 1));
	return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// The positions of outputs 0, 1, 4, 5 and 2, 3, 6, 7 in two vectors of 64-bit
// lanes: one shuffle then gives the integer parts, another the fractions, of
// all eight in order. The neighbours are read with one load per output and
// turned into columns half by half, as the SSE2 pass does: gathers are slow
// on many processors.
template <bool MIX>
PLX_TARGET_AVX2 long Interpolator_block_avx2(int16_t const* table, int64_t pos, int64_t step, int32_t* out_ptr, long nbr_spl)
{
	const long end = nbr_spl & ~7L;
	if (end <= 0)
	{
		return 0;
	}
	__m256i pos_a = _mm256_setr_epi64x(pos, pos + step, pos + 4 * step, pos + 5 * step);
	__m256i pos_b = _mm256_setr_epi64x(pos + 2 * step, pos + 3 * step, pos + 6 * step, pos + 7 * step);
	const __m256i inc = _mm256_set1_epi64x(8 * step);
	for (long i = 0; i < end; i += 8)
	{
		const __m256 pa = _mm256_castsi256_ps(pos_a);
		const __m256 pb = _mm256_castsi256_ps(pos_b);
		alignas(32) int32_t idx[8];
		_mm256_store_si256(
			reinterpret_cast<__m256i*>(idx),
			_mm256_castps_si256(_mm256_shuffle_ps(pa, pb, _MM_SHUFFLE(3, 1, 3, 1)))
		);
		const __m256i f = _mm256_castps_si256(_mm256_shuffle_ps(pa, pb, _MM_SHUFFLE(2, 0, 2, 0)));
		const __m256i f_odd = _mm256_srli_epi64(f, 32);
		const __m256i r0 = Interpolator_load_pair(table, idx, 0);
		const __m256i r1 = Interpolator_load_pair(table, idx, 1);
		const __m256i r2 = Interpolator_load_pair(table, idx, 2);
		const __m256i r3 = Interpolator_load_pair(table, idx, 3);
		const __m256i u01 = _mm256_unpacklo_epi16(r0, r1);
		const __m256i u23 = _mm256_unpacklo_epi16(r2, r3);
		const __m256i lo = _mm256_unpacklo_epi32(u01, u23);   // x(-1) and x0 of the eight
		const __m256i hi = _mm256_unpackhi_epi32(u01, u23);   // x1 and x2
		const __m256i xm1 = _mm256_srai_epi32(_mm256_unpacklo_epi16(lo, lo), 16);
		const __m256i x0 = _mm256_srai_epi32(_mm256_unpackhi_epi16(lo, lo), 16);
		const __m256i x1 = _mm256_srai_epi32(_mm256_unpacklo_epi16(hi, hi), 16);
		const __m256i x2 = _mm256_srai_epi32(_mm256_unpackhi_epi16(hi, hi), 16);

		const __m256i c = Interpolator_half(_mm256_sub_epi32(x1, xm1));
		const __m256i h = Interpolator_half(_mm256_sub_epi32(x2, x0));
		const __m256i v = _mm256_sub_epi32(x0, x1);
		const __m256i w = _mm256_add_epi32(c, v);
		const __m256i a = _mm256_add_epi32(_mm256_add_epi32(v, w), h);
		const __m256i b = _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_add_epi32(w, a));
		__m256i t = _mm256_add_epi32(Interpolator_mul_hi_su(a, f, f_odd), b);
		t = _mm256_add_epi32(Interpolator_mul_hi_su(t, f, f_odd), c);
		__m256i val = _mm256_add_epi32(x0, Interpolator_mul_hi_su(t, f, f_odd));

		__m256i* dst = reinterpret_cast<__m256i*>(out_ptr + i);
		if constexpr (MIX)
		{
			val = _mm256_add_epi32(_mm256_loadu_si256(dst), val);
		}
		_mm256_storeu_si256(dst, val);
		pos_a = _mm256_add_epi64(pos_a, inc);
		pos_b = _mm256_add_epi64(pos_b, inc);
	}
	return end;
}

}  // namespace

long Interpolator::CubicHermite::interpolate_block_avx2(int16_t const* table, int64_t pos, int64_t step, int32_t* out_ptr, long nbr_spl)
{
	return Interpolator_block_avx2<false>(table, pos, step, out_ptr, nbr_spl);
}

long Interpolator::CubicHermite::interpolate_block_mix_avx2(int16_t const* table, int64_t pos, int64_t step, int32_t* out_ptr, long nbr_spl)
{
	return Interpolator_block_avx2<true>(table, pos, step, out_ptr, nbr_spl);
}

#else

long Interpolator::CubicHermite::interpolate_block_avx2(int16_t const*, int64_t, int64_t, int32_t*, long)
{
	return 0;
}

long Interpolator::CubicHermite::interpolate_block_mix_avx2(int16_t const*, int64_t, int64_t, int32_t*, long)
{
	return 0;
}

#endif

}  // namespace dsp
