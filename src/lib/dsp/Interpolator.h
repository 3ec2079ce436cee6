#pragma once

#include "dsp/KernelIsa.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dsp
{

// Interpolation kernels of the sample oscillators, one nested class per kind.
class Interpolator
{
public:
	// Catmull-Rom cubic in integer arithmetic on 16-bit data:
	// x0 + f (c + f (b + f a)) with f in [0, 1) as a 0.32 fraction. Returns x0
	// exactly at f = 0; may overshoot the 16-bit range slightly between samples.
	// Reads table[i - 1] to table[i + 2].
	class CubicHermite
	{
	public:
		template <class T>
		static inline int32_t interpolate(T const* table, int32_t i, uint32_t f)
		{
			const int32_t xm1 = table[i - 1];
			const int32_t x0 = table[i];
			const int32_t x1 = table[i + 1];
			const int32_t x2 = table[i + 2];
			const int32_t c = (x1 - xm1) / 2;
			const int32_t h = (x2 - x0) / 2;
			const int32_t v = x0 - x1;
			const int32_t w = c + v;
			const int32_t a = v + w + h;
			const int32_t b = -(w + a);
			const int64_t ff = int64_t(f);
			int32_t t = int32_t((int64_t(a) * ff) >> 32) + b;
			t = int32_t((int64_t(t) * ff) >> 32) + c;
			return x0 + int32_t((ff * int64_t(t)) >> 32);
		}

		// A run of outputs from a 32.32 position moving by step; equal to
		// interpolate() sample by sample. Output written (MIX false) or added.
		// Returns the position after the run.
		template <bool MIX, class T>
		static int64_t interpolate_block(T const* table, int64_t pos, int64_t step, int32_t* out_ptr, long nbr_spl)
		{
			long i = 0;
#if defined(__SSE2__)
			if constexpr (sizeof(T) == 2 && T(-1) < T(0))
			{
				if (KernelIsa::is_avx2())
				{
					int16_t const* table_s16 = reinterpret_cast<int16_t const*>(table);
					i = MIX
						? interpolate_block_mix_avx2(table_s16, pos, step, out_ptr, nbr_spl)
						: interpolate_block_avx2(table_s16, pos, step, out_ptr, nbr_spl);
					pos += step * i;
				}
				const long n = interpolate_block_sse2<MIX>(table, pos, step, out_ptr + i, nbr_spl - i);
				pos += step * n;
				i += n;
			}
#endif
			for (; i < nbr_spl; ++i)
			{
				const int32_t val = interpolate(table, int32_t(pos >> 32), uint32_t(pos));
				out_ptr[i] = MIX ? out_ptr[i] + val : val;
				pos += step;
			}
			return pos;
		}

		// A crossfade of two heads in Q14, each run as interpolate_block:
		// out[j] = int32_t((int64_t(g_in + j g_step) * in[j]) >> 14)
		//        + int32_t((int64_t(g_out - j g_step) * out[j]) >> 14).
		// Answers false, writing nothing, where no kernel does it bit for bit:
		// the caller then crossfades the two heads' blocks itself.
		template <class T>
		static bool interpolate_fade_block(
			T const* table_in, int64_t pos_in, int64_t step_in,
			T const* table_out, int64_t pos_out, int64_t step_out,
			int32_t g_in, int32_t g_out, int32_t g_step, int32_t* out_ptr, long nbr_spl
		)
		{
			if constexpr (sizeof(T) == 2 && T(-1) < T(0))
			{
				if (KernelIsa::is_avx2() && is_fade_in_range(g_in, g_out, g_step, nbr_spl))
				{
					interpolate_fade_block_avx2(
						reinterpret_cast<int16_t const*>(table_in), pos_in, step_in,
						reinterpret_cast<int16_t const*>(table_out), pos_out, step_out,
						g_in, g_out, g_step, out_ptr, nbr_spl
					);
					return true;
				}
			}
			return false;
		}

		// Both gains stay below 2^15 in magnitude over the run, so that a gain
		// times an interpolated value (below 1.25 x 2^15) fits 32 bits: the
		// kernel multiplies in 32-bit lanes. The gains of a crossfade stay
		// near 2^14; larger ones come only with sync periods of a sample or
		// two, which take the two-pass way.
		static bool is_fade_in_range(int32_t g_in, int32_t g_out, int32_t g_step, long nbr_spl)
		{
			constexpr int64_t lim = int64_t(1) << 15;
			const int64_t span = int64_t(g_step) * std::max(nbr_spl - 1, 0L);
			const int64_t end_arr[] = { g_in, g_in + span, g_out, g_out - span };
			for (int64_t g : end_arr)
			{
				if (g <= -lim || g >= lim)
				{
					return false;
				}
			}
			return true;
		}

		// Eight outputs per pass with AVX2, the last pass masked, written or
		// added; return how many were made (all). Callers check KernelIsa first.
		static long interpolate_block_avx2(int16_t const* table, int64_t pos, int64_t step, int32_t* out_ptr, long nbr_spl);
		static long interpolate_block_mix_avx2(int16_t const* table, int64_t pos, int64_t step, int32_t* out_ptr, long nbr_spl);
		static void interpolate_fade_block_avx2(
			int16_t const* table_in, int64_t pos_in, int64_t step_in,
			int16_t const* table_out, int64_t pos_out, int64_t step_out,
			int32_t g_in, int32_t g_out, int32_t g_step, int32_t* out_ptr, long nbr_spl
		);

	private:
#if defined(__SSE2__)
		// High half of the 64-bit product of signed a and unsigned f, lane by
		// lane: the unsigned product, less f where a is negative.
		static inline __m128i mul_hi_su(__m128i a, __m128i f)
		{
			const __m128i even = _mm_mul_epu32(a, f);
			const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(f, 32));
			const __m128i hi_mask = _mm_set_epi32(-1, 0, -1, 0);
			const __m128i hi = _mm_or_si128(_mm_srli_epi64(even, 32), _mm_and_si128(odd, hi_mask));
			return _mm_sub_epi32(hi, _mm_and_si128(_mm_srai_epi32(a, 31), f));
		}

		// Division by 2 rounded toward zero, as the scalar code divides.
		static inline __m128i half(__m128i d)
		{
			return _mm_srai_epi32(_mm_add_epi32(d, _mm_srli_epi32(d, 31)), 1);
		}

		// Four outputs per pass; returns how many were made.
		template <bool MIX, class T>
		static long interpolate_block_sse2(T const* table, int64_t pos, int64_t step, int32_t* out_ptr, long nbr_spl)
		{
			const long end = nbr_spl & ~3L;
			for (long i = 0; i < end; i += 4)
			{
				const int64_t p1 = pos + step;
				const int64_t p2 = p1 + step;
				const int64_t p3 = p2 + step;
				// Each load holds x(-1), x0, x1, x2 of one output.
				const __m128i r0 = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(table + int32_t(pos >> 32) - 1));
				const __m128i r1 = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(table + int32_t(p1 >> 32) - 1));
				const __m128i r2 = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(table + int32_t(p2 >> 32) - 1));
				const __m128i r3 = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(table + int32_t(p3 >> 32) - 1));
				const __m128i u01 = _mm_unpacklo_epi16(r0, r1);
				const __m128i u23 = _mm_unpacklo_epi16(r2, r3);
				const __m128i lo = _mm_unpacklo_epi32(u01, u23);   // x(-1) and x0 of the four
				const __m128i hi = _mm_unpackhi_epi32(u01, u23);   // x1 and x2
				const __m128i xm1 = _mm_srai_epi32(_mm_unpacklo_epi16(lo, lo), 16);
				const __m128i x0 = _mm_srai_epi32(_mm_unpackhi_epi16(lo, lo), 16);
				const __m128i x1 = _mm_srai_epi32(_mm_unpacklo_epi16(hi, hi), 16);
				const __m128i x2 = _mm_srai_epi32(_mm_unpackhi_epi16(hi, hi), 16);
				const __m128i f = _mm_setr_epi32(int32_t(pos), int32_t(p1), int32_t(p2), int32_t(p3));

				const __m128i c = half(_mm_sub_epi32(x1, xm1));
				const __m128i h = half(_mm_sub_epi32(x2, x0));
				const __m128i v = _mm_sub_epi32(x0, x1);
				const __m128i w = _mm_add_epi32(c, v);
				const __m128i a = _mm_add_epi32(_mm_add_epi32(v, w), h);
				const __m128i b = _mm_sub_epi32(_mm_setzero_si128(), _mm_add_epi32(w, a));
				__m128i t = _mm_add_epi32(mul_hi_su(a, f), b);
				t = _mm_add_epi32(mul_hi_su(t, f), c);
				__m128i val = _mm_add_epi32(x0, mul_hi_su(t, f));

				__m128i* dst = reinterpret_cast<__m128i*>(out_ptr + i);
				if constexpr (MIX)
				{
					val = _mm_add_epi32(_mm_loadu_si128(dst), val);
				}
				_mm_storeu_si128(dst, val);
				pos = p3 + step;
			}
			return end;
		}
#endif
	};
};

}  // namespace dsp
