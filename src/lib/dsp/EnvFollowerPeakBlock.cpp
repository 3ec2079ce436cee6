/*
 * Advances a peak envelope by a whole block in one step, as if the peak lasted for every sample of
 * it. The sample overload finds the largest magnitude and hands it to the peak overload, which
 * updates _env and _hold_cnt.
 */
#include "dsp/EnvFollowerPeakBlock.h"

#include "basic/round_int.h"

#include <algorithm>
#include <cmath>

namespace dsp
{

void EnvFollowerPeakBlock::set_sample_freq(float fs)
{
	_sample_freq = fs;
	_inv_sample_freq = 1 / fs;
	update_param();
}

void EnvFollowerPeakBlock::set_hold_time(float t)
{
	_hold_time = t;
	update_param();
}

void EnvFollowerPeakBlock::update_param()
{
	_hold_len = basic::round_int(_hold_time * _sample_freq);
}

void EnvFollowerPeakBlock::clear_buffers()
{
	_env = 0;
	_hold_cnt = _hold_len;
}

float EnvFollowerPeakBlock::process_block(float peak, long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return _env;
	}
	const float n = float(nbr_spl);
	const float d = peak - _env;
	if (d > 0)
	{
		// A zero attack time takes this branch, which keeps it out of the division below.
		if (_inv_sample_freq > _attack_time)
		{
			_env = peak;
		}
		else
		{
			_env += (1 - std::exp(-n / (_attack_time * _sample_freq))) * d;
		}
		_hold_cnt = _hold_len;
	}
	else
	{
		int64_t nbr_rls = nbr_spl;
		if (_hold_cnt > 0)
		{
			if (_hold_cnt >= nbr_spl)
			{
				_hold_cnt -= nbr_spl;
				nbr_rls = 0;
			}
			else
			{
				// Only samples past the end of the hold count toward the release: with 30 left and
				// a block of 64, 34 remain.
				nbr_rls = nbr_spl - _hold_cnt;
				_hold_cnt = 0;
			}
		}
		if (_hold_cnt <= 0)
		{
			if (_inv_sample_freq > _release_time)
			{
				_env = peak;
			}
			else
			{
				_env += (1 - std::exp(-float(nbr_rls) / (_release_time * _sample_freq))) * d;
			}
		}
	}
	return _env;
}

float EnvFollowerPeakBlock::process_block(const float data[], long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return _env;
	}
	float peak = 0;
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		peak = std::max(peak, std::fabs(data[pos]));
	}
	return process_block(peak, nbr_spl);
}

}  // namespace dsp
