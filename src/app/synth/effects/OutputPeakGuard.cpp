#include "synth/effects/OutputPeakGuard.h"

#include "dsp/LevelScan.h"

#include <algorithm>
#include <cmath>

void OutputPeakGuard::set_sample_freq(float fs)
{
	_hold_len = std::lround(HOLD_S * double(fs));
	_release_step = float(1 - std::exp(-1.0 / (RELEASE_S * double(fs))));
	clear_buffers();
}

void OutputPeakGuard::clear_buffers()
{
	_held = 0;
	_gain = 1;
	_hold_cnt = 0;
}

// Over the knee, the level lvl goes to knee + u / (1 + u / (ceiling - knee))
// with u = lvl - knee: the slope is 1 at the knee, and full scale is reached
// only at an infinite level.
float OutputPeakGuard::compute_gain(float lvl)
{
	if (! (lvl > KNEE))
	{
		return 1.0f;
	}
	constexpr float room = CEILING - KNEE;
	const float u = lvl - KNEE;
	return (KNEE + u / (1 + u / room)) / lvl;
}

void OutputPeakGuard::process_block_stereo(float* left, float* right, long len)
{
	float* const chn_arr[2] = { left, right };
	process_block<2>(chn_arr, len);
}

void OutputPeakGuard::process_block_mono(float* buf, long len)
{
	float* const chn_arr[1] = { buf };
	process_block<1>(chn_arr, len);
}

template <int NBR_CHN>
void OutputPeakGuard::process_block(float* const chn_arr[], long len)
{
	static_assert(NBR_CHN == 1 || NBR_CHN == 2);
	// At rest, a block under the knee is left as it is, and so is the held
	// level: the first sample that reaches the knee takes its place.
	if (is_resting())
	{
		const bool loud_flag = (NBR_CHN == 2)
			? dsp::LevelScan::reaches_either(chn_arr[0], chn_arr[NBR_CHN - 1], len, KNEE)
			: dsp::LevelScan::reaches(chn_arr[0], len, KNEE);
		if (! loud_flag)
		{
			return;
		}
	}
	for (long j = 0; j < len; ++j)
	{
		float lvl = 0;
		for (int c = 0; c < NBR_CHN; ++c)
		{
			float& x = chn_arr[c][j];
			const float a = std::fabs(x);
			if (! (a <= 3.4e38f))
			{
				x = 0;
			}
			else
			{
				lvl = std::max(lvl, a);
			}
		}
		if (lvl >= _held)
		{
			_held = lvl;
			_hold_cnt = _hold_len;
		}
		else if (_hold_cnt > 0)
		{
			--_hold_cnt;
		}
		else
		{
			_held = lvl;
		}
		// Down at once, up slowly: under the knee's gain for the held level,
		// so never over it for the present sample.
		const float target = compute_gain(_held);
		_gain = (target < _gain) ? target : _gain + (target - _gain) * _release_step;
		if (target == 1.0f && 1.0f - _gain < REST_GAP)
		{
			_gain = 1.0f;
		}
		if (_gain != 1.0f)
		{
			for (int c = 0; c < NBR_CHN; ++c)
			{
				float& x = chn_arr[c][j];
				x = std::clamp(x * _gain, -CEILING, CEILING);
			}
		}
	}
}
