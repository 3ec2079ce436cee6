#include "dsp/BiquadDbl.h"

#include "dsp/Biquad.h"

namespace dsp
{

void BiquadDbl::copy_z_eq(Biquad const& design)
{
	float b[3];
	float a[3];
	design.get_z_eq(b, a);
	for (int k = 0; k < 3; ++k)
	{
		_b[k] = b[k];
		_a[k] = a[k];
	}
}

void BiquadDbl::clear_buffers()
{
	_x1 = 0;
	_x2 = 0;
	_y1 = 0;
	_y2 = 0;
}

void BiquadDbl::process_block(float data[], long nbr_spl)
{
	const double b0 = _b[0];
	const double b1 = _b[1];
	const double b2 = _b[2];
	const double a1 = _a[1];
	const double a2 = _a[2];
	double x1 = _x1;
	double x2 = _x2;
	double y1 = _y1;
	double y2 = _y2;
	for (long i = 0; i < nbr_spl; ++i)
	{
		const double x = data[i];
		const double y = b0 * x + (b1 * x1 + b2 * x2) - (a1 * y1 + a2 * y2);
		data[i] = float(y);
		x2 = x1;
		x1 = x;
		y2 = y1;
		y1 = y;
	}
	_x1 = x1;
	_x2 = x2;
	_y1 = y1;
	_y2 = y2;
}

}  // namespace dsp
