#include "dsp/FloatToInt16.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

namespace dsp
{

// Nearest integer with halves rounded upward: twice the value plus one half,
// rounded to even, then halved by an arithmetic shift. Four at a time with
// the same steps (the conversion rounds as lrint does, packing saturates as
// the final clamp), the rest one by one.
void FloatToInt16::convert(short* dst, float const* src, long n)
{
	constexpr float lim = 40000.0f;  // beyond the 16-bit range, inside a long
	const __m128 scale = _mm_set1_ps(32768.0f);
	const __m128 hi = _mm_set1_ps(lim);
	const __m128 lo = _mm_set1_ps(-lim);
	const __m128 two = _mm_set1_ps(2.0f);
	const __m128 half = _mm_set1_ps(0.5f);
	long i = 0;
	for ( ; i + 4 <= n; i += 4)
	{
		__m128 y = _mm_mul_ps(_mm_loadu_ps(src + i), scale);
		y = _mm_and_ps(y, _mm_cmpord_ps(y, y));
		y = _mm_max_ps(lo, _mm_min_ps(hi, y));
		const __m128i v = _mm_srai_epi32(_mm_cvtps_epi32(_mm_add_ps(_mm_mul_ps(two, y), half)), 1);
		_mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_packs_epi32(v, v));
	}
	for ( ; i < n; ++i)
	{
		float y = src[i] * 32768.0f;
		if (std::isnan(y))
		{
			y = 0.0f;
		}
		y = std::max(-lim, std::min(lim, y));
		const long v = std::lrint(2.0f * y + 0.5f) >> 1;
		dst[i] = static_cast<short>(std::max(-32768L, std::min(32767L, v)));
	}
}

}  // namespace dsp
