#include "dsp/RampExp.h"

#include "dsp/pow_int.h"

#include <cmath>

namespace dsp
{

void RampExp::set_sample_freq(float fs)
{
	if (fs > 0)
	{
		_sample_freq = fs;
		update_time();
	}
}

void RampExp::set_ramp_time(float t)
{
	_ramp_time = t;
	update_time();
}

// The start level must be above 0: the fade multiplies it up to 1.
void RampExp::set_start_level(float lvl)
{
	if (lvl > 0)
	{
		_start_level = lvl;
		update_time();
	}
}

void RampExp::restart()
{
	_val = (_ramp_time * _sample_freq < 1) ? 1.0 : double(_start_level);
}

void RampExp::clear_buffers()
{
	restart();
}

void RampExp::tick(long nbr_spl)
{
	if (_val >= 1)
	{
		return;
	}
	const double p = pow_int(_mul, nbr_spl);
	_val *= p;
	if (_val > 1)
	{
		_val = 1;
	}
}

// start_level * mul^x = 1 after x samples.
void RampExp::update_time()
{
	const float x = _ramp_time * _sample_freq;
	if (x < 1)
	{
		_mul = 1;
	}
	else
	{
		_mul = std::exp(double(-std::log(_start_level) / x));
	}
}

}  // namespace dsp
