/*
 * Counts samples in do_tick() and, for each full step, draws a random value, filters it into
 * _stage and calls do_filter_more(), where a derived class can add filtering. The filter is
 * designed for the step rate, so update_period() has to follow any change of period or sample
 * rate.
 */
#include "dsp/LfoOscNoiseBrown.h"

#include "dsp/lfo_noise.h"

namespace dsp
{

LfoOscNoiseBrown::LfoOscNoiseBrown()
: _rnd_state(int64_t(reinterpret_cast<intptr_t>(&_rnd_state)))
{
	update_period();
}

LfoOscNoiseBrown::LfoOscNoiseBrown(int64_t seed)
: _rnd_state(seed & 0x7FFFFFFF)
{
	update_period();
}

void LfoOscNoiseBrown::do_set_sample_freq(float fs)
{
	// The base class checks and stores the value first; update_period() then reads what was
	// stored.
	LfoOscPhaseBase::do_set_sample_freq(fs);
	update_period();
}

void LfoOscNoiseBrown::do_set_period(float per)
{
	LfoOscPhaseBase::do_set_period(per);
	update_period();
}

void LfoOscNoiseBrown::do_tick(long nbr_spl)
{
	advance_phase(_phase, _step, nbr_spl);
	_spl_cnt += nbr_spl;
	// Samples left over carry into the next block: 600 samples make 2 steps and leave 88.
	while (_spl_cnt >= STEP_LEN)
	{
		_spl_cnt -= STEP_LEN;
		gen_rand_val();
	}
}

float LfoOscNoiseBrown::do_get_val() const
{
	return _stage;
}

void LfoOscNoiseBrown::do_clear_buffers()
{
	_stage = 0;
	_spl_cnt = 0;
	_rnd_state = 1;
}

void LfoOscNoiseBrown::update_period()
{
	const float freq = 1.0f / _period;
	// One filter step per 256 samples: 44100 Hz gives about 172.3 Hz.
	const float spl_rate = _sample_freq * 0.00390625f;
	float scale;
	lfo_design_noise_filter(freq, spl_rate, _coef, scale);
	_in_scale = scale * 9.313225746154785e-10f;  // 2^-30
}

void LfoOscNoiseBrown::gen_rand_val()
{
	lfo_rand_step(_rnd_state);
	// Subtracting 2^30 - 1 centres a 31-bit state around zero before scaling.
	const float x = float(_rnd_state - 0x3FFFFFFF) * _in_scale;
	_stage += (x - _stage) * _coef;
	do_filter_more();
}

void LfoOscNoiseBrown::do_filter_more()
{
}

}  // namespace dsp
