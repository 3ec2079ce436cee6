/*
 * Runs the envelope as a state machine over _section: 0 idle, 1 attack, 2 decay, 3 sustain, 4
 * release. Entering a ramp fixes its sample count and per-sample step; run_block() uses up the
 * count and calls set_next_section() when it reaches 0. The three block calls differ only in what
 * they do with each value.
 */
#include "dsp/AdsrLin.h"

#include <cmath>

namespace dsp
{

void AdsrLin::set_sample_freq(float fs)
{
	// A rate that is not positive would make every section one sample long.
	if (fs > 0)
	{
		_sample_freq = fs;
	}
}

void AdsrLin::set_attack_time(float t)
{
	_attack_time = t;
}

void AdsrLin::set_decay_time(float t)
{
	_decay_time = t;
}

void AdsrLin::set_sustain_level(float lvl)
{
	_sustain_level = lvl;
}

void AdsrLin::set_sustain_time(float t)
{
	_sustain_time = t;
}

void AdsrLin::set_release_time(float t)
{
	_release_time = t;
}

// A retrigger ramps from the current value: from 0.4 over 100 samples the step is 0.006.
void AdsrLin::note_on()
{
	const int64_t n = compute_len(_attack_time);
	_section = 1;
	_nbr_spl_left = n;
	_step = (1.0 - _val) / double(n);
}

void AdsrLin::note_off()
{
	if (_section != 0 && _section != 4)
	{
		// Posing as a finished sustain lets the switch start the release from the current value.
		_section = 3;
		set_next_section();
	}
}

void AdsrLin::kill_ramps()
{
	if (_section == 0 || _section == 1)
	{
		_val = 0;
		_step = 1.0 / double(_nbr_spl_left);
	}
}

void AdsrLin::clear_buffers()
{
	go_idle();
}

void AdsrLin::process_block(float data[], long nbr_spl)
{
	run_block(nbr_spl, [data] (long k, float v) { data[k] = v; });
}

void AdsrLin::process_block_mul(float data[], long nbr_spl)
{
	run_block(nbr_spl, [data] (long k, float v) { data[k] *= v; });
}

void AdsrLin::skip_block(long nbr_spl)
{
	run_block(nbr_spl, [] (long, float) {});
}

// Samples of a section: t * fs truncated, at least 1, so a zero time lasts one sample.
int64_t AdsrLin::compute_len(float t) const
{
	const float x = t * _sample_freq;
	// The negated test also catches NaN.
	if (! (x >= 1.0f))
	{
		return 1;
	}
	// 9.2e18 lies just below INT64_MAX, so the cast below cannot overflow.
	if (x >= 9.2e18f)
	{
		return NEVER;
	}
	return int64_t(x);
}

void AdsrLin::set_next_section()
{
	switch (_section)
	{
	case 0:
		_nbr_spl_left = NEVER;
		break;
	case 1:
	{
		_section = 2;
		_val = 1.0;
		const int64_t n = compute_len(_decay_time);
		_nbr_spl_left = n;
		_step = (double(_sustain_level) - 1.0) / double(n);
		break;
	}
	case 2:
	{
		_section = 3;
		_val = _sustain_level;
		const int64_t n = compute_len(_sustain_time);
		_nbr_spl_left = n;
		_step = (_sustain_time >= SUSTAIN_FLAT_TIME) ? 0.0 : -double(_sustain_level) / double(n);
		break;
	}
	case 3:
		// A sustain that fell to 0 may leave a rounding residue, which needs no release.
		if (std::fabs(_val) < 1e-9)
		{
			go_idle();
		}
		else
		{
			_section = 4;
			const int64_t n = compute_len(_release_time);
			_nbr_spl_left = n;
			_step = -_val / double(n);
		}
		break;
	case 4:
		go_idle();
		break;
	default:
		break;
	}
}

void AdsrLin::go_idle()
{
	_section = 0;
	_val = 0;
	_step = 0;
	_nbr_spl_left = NEVER;
}

}  // namespace dsp
