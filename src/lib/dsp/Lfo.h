#pragma once

#include "dsp/InterpFncPeriodic.h"

#include <cmath>
#include <cstdint>

namespace dsp
{

// Compact LFO with ten named waveforms: seven periodic ones from a phase running
// over 16 table units per cycle (the sine-shaped ones read from a shared interpolated
// sine table) and three random ones. tick(n) per block, then get_val().
class Lfo
{
public:
	enum WfType
	{
		WF_TYPE_SINE = 0,
		WF_TYPE_TRIANGLE,
		WF_TYPE_SQUARE,
		WF_TYPE_RAMP_UP,
		WF_TYPE_COS_UP,
		WF_TYPE_RAMP_DOWN,
		WF_TYPE_COS_DOWN,
		WF_TYPE_RANDOM,
		WF_TYPE_BROWN_NOISE,
		WF_TYPE_RED_NOISE,

		WF_TYPE_NBR_ELT
	};

	static const char* const WF_TYPE_NAME_0[WF_TYPE_NBR_ELT];

	// sin(2 pi u), u a cycle fraction.
	class SinFnc
	{
	public:
		double operator()(double u) const;
	};

	using SinTable = InterpFncPeriodic<4, SinFnc>;

	Lfo();

	// A type outside 0 to 9 advances the phase and reads 0.
	void set_type(int type);
	void set_period(double per);
	void set_sample_freq(float fs);
	void update_param();
	void clear_buffers();
	void tick(long nbr_spl);
	inline float get_val() const;

private:
	static constexpr double PHASE_LEN = 16;
	static constexpr long NOISE_STEP_LEN = 256;

	void draw();

	int _type = WF_TYPE_SINE;
	float _sample_freq = 44100;
	double _period = 0.5;
	double _phase = 0;   // table units, 0 .. 16
	double _step = 0;
	float _rnd_val = 0;
	int64_t _spl_cnt = 0;
	float _in_scale = 0;
	int64_t _rnd_state = 1;
	float _stage_1 = 0;
	float _stage_2 = 0;
	float _glide_coef = 0;
};

float Lfo::get_val() const
{
	switch (_type)
	{
	case WF_TYPE_SINE:
		return SinTable::compute(float(_phase));
	case WF_TYPE_TRIANGLE:
		return float(std::abs(0.25 * _phase - 2) - 1);
	case WF_TYPE_SQUARE:
		return (_phase < 8) ? 1.0f : -1.0f;
	case WF_TYPE_RAMP_UP:
		return float(0.125 * _phase - 1);
	case WF_TYPE_COS_UP:
		return SinTable::compute(float(0.5 * _phase + 12));
	case WF_TYPE_RAMP_DOWN:
		return float(-0.125 * _phase + 1);
	case WF_TYPE_COS_DOWN:
		return SinTable::compute(float(0.5 * _phase + 4));
	case WF_TYPE_RANDOM:
		return _rnd_val;
	case WF_TYPE_BROWN_NOISE:
		return _stage_1;
	case WF_TYPE_RED_NOISE:
		return _stage_2;
	default:
		return 0;
	}
}

}  // namespace dsp
