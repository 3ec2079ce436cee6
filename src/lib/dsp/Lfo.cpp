/*
 * Advances an oscillator block by block: tick() moves a phase for the periodic shapes, and calls
 * draw() for the random and noise types. The setters here and clear_buffers() lead to
 * update_param(), so the phase step and the noise coefficients follow the current type, period and
 * rate.
 */
#include "dsp/Lfo.h"

#include "dsp/lfo_noise.h"

#include <cmath>

namespace dsp
{

const char* const Lfo::WF_TYPE_NAME_0[WF_TYPE_NBR_ELT] = {
	"Sine",
	"Triangle",
	"Square",
	"Ramp Up",
	"Cos Up",
	"Ramp Down",
	"Cos Down",
	"Random",
	"Brown Noise",
	"Red Noise"
};

double Lfo::SinFnc::operator()(double u) const
{
	return std::sin((u + u) * 3.141592653589793);
}

// Input scale and glide coefficient stay 0 until a noise type sets them up.
Lfo::Lfo()
{
	SinTable::init_coef();
	update_param();
}

void Lfo::set_type(int type)
{
	_type = type;
	update_param();
}

void Lfo::set_period(double per)
{
	// A zero, negative, infinite or NaN period is dropped and the former one stays, as
	// update_param() divides by it.
	if (per > 0 && std::isfinite(per))
	{
		_period = per;
		update_param();
	}
}

void Lfo::set_sample_freq(float fs)
{
	if (fs > 0 && std::isfinite(fs))
	{
		_sample_freq = fs;
		update_param();
	}
}

void Lfo::update_param()
{
	_step = PHASE_LEN / (double(_sample_freq) * _period);
	if (_type == WF_TYPE_BROWN_NOISE || _type == WF_TYPE_RED_NOISE)
	{
		const float spl_rate = _sample_freq * 0.00390625f;
		const float freq = float(1.0 / _period);
		lfo_design_noise_filter(freq, spl_rate, _glide_coef, _in_scale);
	}
}

void Lfo::clear_buffers()
{
	_phase = 0;
	_rnd_val = 0;
	_spl_cnt = 0;
	_stage_1 = 0;
	_stage_2 = 0;
	update_param();
}

void Lfo::tick(long nbr_spl)
{
	if (_type == WF_TYPE_RANDOM)
	{
		// One draw per call, however many cycles the block spans.
		_phase = double(nbr_spl) * _step + _phase;
		if (_phase >= PHASE_LEN)
		{
			_phase = std::fmod(_phase, PHASE_LEN);
			draw();
		}
	}
	else if (_type == WF_TYPE_BROWN_NOISE || _type == WF_TYPE_RED_NOISE)
	{
		// Samples short of a full NOISE_STEP_LEN stay counted for the next call, so the number of
		// draws does not depend on how the blocks are cut.
		_spl_cnt += nbr_spl;
		while (_spl_cnt >= NOISE_STEP_LEN)
		{
			_spl_cnt -= NOISE_STEP_LEN;
			draw();
		}
	}
	else
	{
		_phase = std::fmod(double(nbr_spl) * _step + _phase, PHASE_LEN);
	}
}

void Lfo::draw()
{
	lfo_rand_step(_rnd_state);
	// Centres the state on 0: 0x60000000 gives 0.5.
	_rnd_val = float(_rnd_state - 0x40000000) * 9.313225746154785e-10f;  // 2^-30
	_stage_1 += (_rnd_val * _in_scale - _stage_1) * _glide_coef;
	_stage_2 += (_stage_1 - _stage_2) * _glide_coef;
}

}  // namespace dsp
