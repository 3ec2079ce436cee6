#include "dsp/LimitTwice.h"

#include <cmath>

#include <emmintrin.h>

namespace dsp
{

// In lanes of four: the compiler leaves a clamp to a branch a sample. maxps
// and minps give their second operand for a NaN, as std::clamp gives its
// first, so every value keeps the bits of the clamp sample by sample.
void LimitTwice::process_block(float data[], long nbr_spl)
{
	const __m128 one = _mm_set1_ps(1.0f);
	const __m128 minus_one = _mm_set1_ps(-1.0f);
	const __m128 abs_mask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
	long i = 0;
	for (; i + 4 <= nbr_spl; i += 4)
	{
		const __m128 y = _mm_min_ps(one, _mm_max_ps(minus_one, _mm_loadu_ps(data + i)));
		const __m128 a = _mm_and_ps(_mm_add_ps(y, one), abs_mask);
		const __m128 b = _mm_and_ps(_mm_sub_ps(y, one), abs_mask);
		_mm_storeu_ps(data + i, _mm_sub_ps(a, b));
	}
	for (; i < nbr_spl; ++i)
	{
		float y = data[i];
		y = (y < -1.0f) ? -1.0f : y;
		y = (1.0f < y) ? 1.0f : y;
		data[i] = std::fabs(y + 1) - std::fabs(y - 1);
	}
}

}  // namespace dsp
