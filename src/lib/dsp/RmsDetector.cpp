#include "dsp/RmsDetector.h"

#include "dsp/dsp_def.h"

#include <cmath>

namespace dsp
{

RmsDetector::RmsDetector()
{
	update_coefs();
}

void RmsDetector::set_sample_freq(float fs)
{
	_sample_freq = fs;
	update_coefs();
}

void RmsDetector::set_analysis_time(float t)
{
	_analysis_time = t;
	update_coefs();
}

void RmsDetector::update_coefs()
{
	const float nbr_spl = _analysis_time * _sample_freq;
	const double k = 1.0 / std::tan(3.141592653589793 / nbr_spl);
	_coef_b = float(1 / (k + 1));
	_coef_a = float((1 - k) / (k + 1));
}

void RmsDetector::clear_buffers()
{
	_mem_x2 = 0;
	_mem_y = 0;
}

bool RmsDetector::check_denormal() const
{
	return !is_denormal(float(_mem_y));
}

float RmsDetector::analyse_block(const float src[], long nbr_spl)
{
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		process_sample(src[pos]);
	}
	return float(std::sqrt(_mem_y));
}

void RmsDetector::process_block(float dst[], const float src[], long nbr_spl)
{
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		dst[pos] = float(std::sqrt(process_sample(src[pos])));
	}
}

void RmsDetector::process_block_no_sqrt(float dst[], const float src[], long nbr_spl)
{
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		dst[pos] = float(process_sample(src[pos]));
	}
}

void RmsDetector::constant_block(float val, long nbr_spl)
{
	const double x2 = double(val) * double(val);
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		process_sample_sq(x2);
	}
}

}  // namespace dsp
