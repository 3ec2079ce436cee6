#include "synth/engine/OscCompressor.h"

#include "synth/effects/CpuOpt.h"
#include "synth/effects/SubBlockSpan.h"

#include "dsp/LimitTwice.h"

#include <cmath>

OscCompressor::OscCompressor()
{
	_dc_filter.set_freq(30);
	_dc_filter.set_gain(0);
	_dc_filter.make_low_shelf();
	_peak.set_attack_time(0.0001f);
	_peak.set_hold_time(0.02f);
	_peak.set_release_time(0.03f);
}

void OscCompressor::set_sample_freq(float fs)
{
	_sample_freq = fs;
	_dc_filter.set_sample_freq(fs);
	_dc_filter.make_low_shelf();
	_peak.set_sample_freq(fs);
}

void OscCompressor::set_autogain(float amount)
{
	_amount = amount;
	_scale = (amount < AMOUNT_MIN) ? SCALE_PLAIN : SCALE_AUTOGAIN;
	_on_flag = (amount >= AMOUNT_MIN);
	const float inv = 1 - amount;
	_shaped_amount = 1 - inv * inv;
	if (amount < AMOUNT_MIN)
	{
		_gain = 1;
		_target = 1;
	}
}

void OscCompressor::clear_buffers()
{
	_dc_filter.clear_buffers();
	_peak.clear_buffers();
	_gain = 1;
	_target = 1;
}

void OscCompressor::process_block(float out[], const int in[], long nbr_spl)
{
	const float scale = get_scale();
	for (long i = 0; i < nbr_spl; ++i)
	{
		out[i] = float(in[i]) * scale;
	}
	_dc_filter.process_block(out, out, nbr_spl);
	apply_autogain(out, nbr_spl);
}

// The gain ramps over a span toward what the peak asked for where the span
// before it ended, and the peak is read where a span ends: a host block that
// ends inside a span renders it in parts, and a peak read at each part's end
// would move the gain with the host's blocks.
void OscCompressor::apply_autogain_on(float out[], long nbr_spl, long rest)
{
	const float env2 = 2 * _peak.analyse_block(out, nbr_spl);
	const float gain_new = SubBlockSpan::ramp_to(_gain, _target, nbr_spl, rest);
	if (nbr_spl >= rest)
	{
		const float excess = (env2 > 0.001f) ? env2 - 1 : 0.0f;
		_target = 1 / (1 + excess * _shaped_amount);
	}
	CpuOpt::scale_1_vlrauto(out, nbr_spl, _gain, gain_new);
	dsp::LimitTwice::process_block(out, nbr_spl);
	_gain = gain_new;
}
