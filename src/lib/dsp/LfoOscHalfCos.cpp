/*
 * Turns the inherited phase into the output with one cubic, mirrored with opposite sign around
 * mid-cycle.
 */
#include "dsp/LfoOscHalfCos.h"

namespace dsp
{

namespace
{

// Expects x in 0 to 0.5, where it rises from 0 to 1.
double half_sin(double x)
{
	const double a = 3.4336293856408275;  // 16 - 4 pi
	const double b = 0.5663706143591725;  // 4 pi - 12
	const double c = 3.141592653589793;   // pi
	return ((-a * x - b) * x + c) * x;
}

}  // namespace

float LfoOscHalfCos::do_get_val() const
{
	const double v = (_phase < 0.5) ? -half_sin(0.5 - _phase) : half_sin(_phase - 0.5);
	return float(v);
}

}  // namespace dsp
