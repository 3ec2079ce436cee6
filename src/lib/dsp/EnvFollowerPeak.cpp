/*
 * Converts times in seconds to per-sample coefficients and a hold count, then runs blocks through
 * process_sample(). Each setter recomputes the derived values from the stored times and rate, so
 * setters may come in any order. Blocks share _env and _hold_cnt, so consecutive calls continue
 * one envelope.
 */
#include "dsp/EnvFollowerPeak.h"

#include "basic/round_int.h"
#include "dsp/dsp_def.h"

namespace dsp
{

namespace
{

float compute_coef(float t, float fs)
{
	// n is the time in samples: 0.005 s at 44100 Hz gives 220.5, hence about 0.0045 of the gap per
	// sample.
	const float n = t * fs;
	return (n < 1) ? 1.f : 1 - std::exp(-1 / n);
}

}  // namespace

void EnvFollowerPeak::set_sample_freq(float fs)
{
	_sample_freq = fs;
	update_param();
}

void EnvFollowerPeak::set_attack_time(float t)
{
	_attack_time = t;
	update_param();
}

void EnvFollowerPeak::set_hold_time(float t)
{
	_hold_time = t;
	update_param();
}

void EnvFollowerPeak::set_release_time(float t)
{
	_release_time = t;
	update_param();
}

// A running hold is left alone: the new length applies from the next rise.
void EnvFollowerPeak::update_param()
{
	_coef_atk = compute_coef(_attack_time, _sample_freq);
	_coef_rls = compute_coef(_release_time, _sample_freq);
	_hold_len = basic::round_int(_hold_time * _sample_freq);
}

void EnvFollowerPeak::clear_buffers()
{
	_env = 0;
	_hold_cnt = _hold_len;
}

void EnvFollowerPeak::process_block(float dst[], const float src[], long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	long pos = 0;
	// Rounds down to a multiple of 4: 10 samples give 8 here and 2 below.
	const long end_4 = nbr_spl & ~3L;
	for (; pos < end_4; pos += 4)
	{
		dst[pos] = process_sample(src[pos]);
		dst[pos + 1] = process_sample(src[pos + 1]);
		dst[pos + 2] = process_sample(src[pos + 2]);
		dst[pos + 3] = process_sample(src[pos + 3]);
	}
	for (; pos < nbr_spl; ++pos)
	{
		dst[pos] = process_sample(src[pos]);
	}
	clear_denormal();
}

float EnvFollowerPeak::analyse_block(const float src[], long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return _env;
	}
	// The last sample is kept apart because its envelope is the result.
	const long last = nbr_spl - 1;
	long pos = 0;
	const long end_4 = last & ~3L;
	for (; pos < end_4; pos += 4)
	{
		process_sample(src[pos]);
		process_sample(src[pos + 1]);
		process_sample(src[pos + 2]);
		process_sample(src[pos + 3]);
	}
	for (; pos < last; ++pos)
	{
		process_sample(src[pos]);
	}
	clear_denormal();
	return process_sample(src[last]);
}

void EnvFollowerPeak::constant_block(float val, long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		process_sample(val);
	}
	clear_denormal();
}

bool EnvFollowerPeak::check_denormal() const
{
	return !is_denormal(_env);
}

void EnvFollowerPeak::clear_denormal()
{
	if (is_denormal(_env))
	{
		// Release toward silence shrinks _env geometrically, and denormal values can slow the
		// arithmetic.
		_env = 0;
	}
}

}  // namespace dsp
