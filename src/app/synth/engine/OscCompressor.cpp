#include "synth/engine/OscCompressor.h"

#include "synth/effects/CpuOpt.h"
#include "synth/effects/SubBlockSpan.h"

#include <cmath>

#include <emmintrin.h>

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

// Twice y within +-1. Taken as it is, a far louder y came out an ulp past 2
// in rounding. In lanes of four: the compiler leaves a clamp to a branch a
// sample. maxps and minps give their second operand for a NaN, as
// std::clamp gives its first, so every value keeps its bits.
namespace
{

void limit_twice(float out[], long nbr_spl)
{
	const __m128 one = _mm_set1_ps(1.0f);
	const __m128 minus_one = _mm_set1_ps(-1.0f);
	const __m128 abs_mask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
	long i = 0;
	for (; i + 4 <= nbr_spl; i += 4)
	{
		const __m128 y = _mm_min_ps(one, _mm_max_ps(minus_one, _mm_loadu_ps(out + i)));
		const __m128 a = _mm_and_ps(_mm_add_ps(y, one), abs_mask);
		const __m128 b = _mm_and_ps(_mm_sub_ps(y, one), abs_mask);
		_mm_storeu_ps(out + i, _mm_sub_ps(a, b));
	}
	for (; i < nbr_spl; ++i)
	{
		float y = out[i];
		y = (y < -1.0f) ? -1.0f : y;
		y = (1.0f < y) ? 1.0f : y;
		out[i] = std::fabs(y + 1) - std::fabs(y - 1);
	}
}

}  // namespace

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
	limit_twice(out, nbr_spl);
	_gain = gain_new;
}
