#include "dsp/OscSinCosEulerBase.h"

#include <emmintrin.h>

namespace dsp
{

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
	float cos_4 = 1;
	float sin_4 = 0;
	if (nbr_spl >= 4)
	{
		compute_step_4(_step_cos, _step_sin, cos_4, sin_4);
	}
	process_block_sin(dst, nbr_spl, cos_4, sin_4);
}

void OscSinCosEulerBase::process_block_sin(float* dst, long nbr_spl, float cos_4, float sin_4)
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
		const __m128 sc = _mm_set1_ps(cos_4);
		const __m128 ss = _mm_set1_ps(sin_4);
		__m128 c = _mm_load_ps(c_arr);
		__m128 s = _mm_load_ps(s_arr);
		for (; pos + 4 <= nbr_spl; pos += 4)
		{
			_mm_storeu_ps(dst + pos, s);
			const __m128 c_new = _mm_sub_ps(_mm_mul_ps(c, sc), _mm_mul_ps(s, ss));
			s = _mm_add_ps(_mm_mul_ps(c, ss), _mm_mul_ps(s, sc));
			c = c_new;
		}
		_cos = _mm_cvtss_f32(c);
		_sin = _mm_cvtss_f32(s);
	}
	for (; pos < nbr_spl; ++pos)
	{
		dst[pos] = _sin;
		step();
	}
}

}  // namespace dsp
