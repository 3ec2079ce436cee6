#include "dsp/OscSinCosEulerBase.h"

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

}  // namespace dsp
