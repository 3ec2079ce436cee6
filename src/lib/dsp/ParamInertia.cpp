#include "dsp/ParamInertia.h"

namespace dsp
{

void ParamInertia::set_inertia_time(float t)
{
	_inertia_time = t;
}

// A running ramp keeps its remaining duration in seconds.
void ParamInertia::set_sample_freq(float fs)
{
	if (! (fs > 0))
	{
		return;
	}
	const float r = _sample_freq / fs;
	_sample_freq = fs;
	_step *= r;
}

void ParamInertia::set_val(float val)
{
	if (_inertia_time == 0)
	{
		_start_val = val;
		_target = val;
		_val = val;
		_step = 0;
	}
	else
	{
		const float cur = float(_val);
		_start_val = cur;
		_target = val;
		_step = (val - cur) / (_sample_freq * _inertia_time);
	}
}

}  // namespace dsp
