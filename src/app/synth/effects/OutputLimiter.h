#pragma once

#include "dsp/LimiterRms1p.h"

// Keeps the output's RMS under a level set by one amount, 0 (off) to 1
// (hardest, fastest). Audio thread only.
class OutputLimiter
{
public:
	// Below this amount the limiter is off.
	static constexpr float MIN_AMOUNT = 0.01f;

	OutputLimiter() = default;
	virtual ~OutputLimiter() = default;

	// An amount below MIN_AMOUNT switches off and changes nothing else.
	void set_amount(float amount);
	bool is_active() const { return _active_flag; }
	// Both channels get the louder one's gain. Nothing while off. Inline:
	// most programs run with it off.
	void process_block_stereo(float* left, float* right, long len)
	{
		if (_active_flag)
		{
			_limiter.process_block_stereo(left, right, left, right, len);
		}
	}
	void process_block_mono(float* buf, long len)
	{
		if (_active_flag)
		{
			_limiter.process_block(buf, buf, len);
		}
	}
	void set_sample_freq(float fs) { _limiter.set_sample_freq(fs); }
	void clear_buffers() { _limiter.clear_buffers(); }

	// The level and analysis time an amount gives.
	static float compute_level(float amount);
	static float compute_analysis_time(float amount);

	dsp::LimiterRms1p const& use_limiter() const { return _limiter; }

private:
	// Off, a block reads this alone.
	bool _active_flag = false;
	dsp::LimiterRms1p _limiter;
};
