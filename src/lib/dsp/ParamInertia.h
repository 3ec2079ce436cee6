#pragma once

namespace dsp
{

// Block-rate smoothing of a control value: each new target starts a straight ramp
// from the present value that takes the inertia time, whatever the distance. Per
// block: read, tick(n), read again and ramp the block between the two readings.
// An inertia time of 0 applies targets at once.
class ParamInertia
{
public:
	void set_inertia_time(float t);
	void set_sample_freq(float fs);
	void set_val(float val);
	// Inline: every moving copy of a voice ticks it at every tick.
	void tick(long nbr_spl)
	{
		if (_step == 0)
		{
			return;
		}
		_val += double(nbr_spl) * _step;
		if ((_val - _target) * _step >= 0)
		{
			finish_ramp();
		}
	}
	void finish_ramp()
	{
		_val = _target;
		_start_val = _target;
		_step = 0;
	}

	float get_val() const { return float(_val); }
	float get_target() const { return _target; }
	bool is_ramping() const { return _step != 0; }

private:
	float _inertia_time = 0.1f;
	float _sample_freq = 44100;
	float _start_val = 0;
	float _target = 0;
	double _val = 0;
	double _step = 0;
};

}  // namespace dsp
