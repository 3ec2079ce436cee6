/*
 * Evaluates the sine by folding the phase into one quarter cycle and applying a cubic there; other
 * shapes call sin_poly() too.
 */
#include "dsp/LfoOscSin.h"

namespace dsp
{

namespace
{

double quarter(double x)
{
	const double c = 6.283185307179586;   // 2 pi
	const double b = 2.26548245743669;    // 16 pi - 48
	const double a = 27.46903508512662;   // 128 - 32 pi
	return ((-a * x - b) * x + c) * x;
}

}  // namespace

float LfoOscSin::sin_poly(double p)
{
	double s;
	if (p < 0.25)
	{
		s = quarter(p);
	}
	else if (p < 0.5)
	{
		s = quarter(0.5 - p);
	}
	else if (p < 0.75)
	{
		// The second half repeats the first with opposite sign: 0.6 gives -quarter(0.1).
		s = -quarter(p - 0.5);
	}
	else
	{
		s = -quarter(1 - p);
	}
	return float(s);
}

float LfoOscSin::do_get_val() const
{
	return sin_poly(_phase);
}

}  // namespace dsp
