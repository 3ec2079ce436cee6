#include "dsp/OscSinCosEulerBase.h"

#include <emmintrin.h>

namespace dsp
{

void OscSinCosEulerBase::process_block_sin(float* dst, long nbr_spl)
{
	long pos = 0;
	if (nbr_spl >= 4)
	{
		// Lanes k hold the phasor k steps ahead; each pass turns all by four.
		alignas(16) float c_arr[4];
		alignas(16) float s_arr[4];
		OscSinCosEulerBase lane = *this;
		for (int k = 0; k < 4; ++k)
		{
			c_arr[k] = lane._cos;
			s_arr[k] = lane._sin;
			lane.step();
		}
		// Four steps in one, the step's fourth power rounded once.
		const double c1 = _step_cos;
		const double s1 = _step_sin;
		const double c2 = c1 * c1 - s1 * s1;
		const double s2 = 2 * c1 * s1;
		const __m128 sc = _mm_set1_ps(float(c2 * c2 - s2 * s2));
		const __m128 ss = _mm_set1_ps(float(2 * c2 * s2));
		__m128 c = _mm_load_ps(c_arr);
		__m128 s = _mm_load_ps(s_arr);
		for (; pos + 4 <= nbr_spl; pos += 4)
		{
			_mm_storeu_ps(dst + pos, s);
			const __m128 c_new = _mm_sub_ps(_mm_mul_ps(c, sc), _mm_mul_ps(s, ss));
			s = _mm_add_ps(_mm_mul_ps(c, ss), _mm_mul_ps(s, sc));
			c = c_new;
		}
		_mm_store_ps(c_arr, c);
		_mm_store_ps(s_arr, s);
		_cos = c_arr[0];
		_sin = s_arr[0];
	}
	for (; pos < nbr_spl; ++pos)
	{
		dst[pos] = _sin;
		step();
	}
}

}  // namespace dsp
