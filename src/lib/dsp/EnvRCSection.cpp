#include "dsp/EnvRCSection.h"

#include "dsp/pow_int.h"

#include <algorithm>
#include <cmath>

namespace dsp
{

void EnvRCSection::set_val(float val)
{
	aim(val);
	compute_len();
}

void EnvRCSection::setup(float target, float coef, float precision)
{
	const float val = get_val();
	_target = target;
	_coef = coef;
	_precision = precision;
	aim(val);
	compute_len();
}

void EnvRCSection::setup(float target, float coef, float precision, long nbr_spl)
{
	const float val = get_val();
	_target = target;
	_coef = coef;
	_precision = precision;
	aim(val);
	_nbr_spl_left = nbr_spl;
}

void EnvRCSection::setup_and_set_val(float target, float coef, float precision, float val)
{
	_target = target;
	_coef = coef;
	_precision = precision;
	set_val(val);
}

void EnvRCSection::skip_block(long nbr_spl)
{
	if (_nbr_spl_left <= nbr_spl)
	{
		_state = _target - _offset;
		_nbr_spl_left = 0;
	}
	else
	{
		if (_coef != 1.0f)
		{
			_state *= pow_int(_coef, nbr_spl);
		}
		_nbr_spl_left -= nbr_spl;
	}
}

void EnvRCSection::process_block(float data[], long nbr_spl)
{
	run_block(nbr_spl, [data](long i, float v) { data[i] = v; });
}

void EnvRCSection::process_block_mul(float data[], long nbr_spl)
{
	run_block(nbr_spl, [data](long i, float v) { data[i] *= v; });
}

// The running part in double precision; after the end, the final value.
template <class F>
void EnvRCSection::run_block(long nbr_spl, F out)
{
	const long k = long(std::min<int64_t>(_nbr_spl_left, nbr_spl));
	double state = _state;
	const double offset = _offset;
	const double coef = _coef;
	long i = 0;
	for (; i < k; ++i)
	{
		out(i, float(state + offset));
		state *= coef;
	}
	if (k > 0)
	{
		_state = float(state);
		_nbr_spl_left -= k;
	}
	const float last = _state + _offset;
	for (; i < nbr_spl; ++i)
	{
		out(i, last);
	}
}

// Puts the asymptote _precision beyond the target, on the far side from val; a start
// already within the precision (and 0.05) of the target sits on it.
void EnvRCSection::aim(float val)
{
	_offset = _target;
	const float d = val - _target;
	const float ad = std::fabs(d);
	if (ad <= 0.05f && ad <= _precision)
	{
		_state = 0;
	}
	else
	{
		_offset = (d > 0) ? _target - _precision : _target + _precision;
		_state = val - _offset;
	}
}

// Samples until |_state| has shrunk to the precision.
void EnvRCSection::compute_len()
{
	if (_coef >= 1.0f)
	{
		_nbr_spl_left = NEVER;
	}
	else if (_state == 0)
	{
		_nbr_spl_left = 0;
	}
	else
	{
		const double len = std::ceil(
			std::log(double(_precision) / std::fabs(double(_state))) / double(std::log(_coef)));
		// The count is a 32-bit integer; saturate instead of overflowing.
		const double lim = 2147483647.0;
		const double c = std::isnan(len) ? 0.0 : std::clamp(len, -lim, lim);
		_nbr_spl_left = int32_t(c);
	}
}

}  // namespace dsp
