#pragma once

#include "dsp/BiquadS.h"
#include "dsp/EnvFollowerPeak.h"

#include <cmath>

namespace dsp
{

// Four-pole ladder low-pass 1 / ((1 + s)^4 + k), k = 4.05 reso, as two analog
// biquads: the first saturates softly inside its loop, an envelope limiter
// between the two keeps the signal near full scale, so self-oscillation (from
// k = 4, reso ~ 0.988) settles at a bounded level.
// SAT_FLAG switches the first section's saturation, LIM_FLAG the limiter
// between the sections; the library uses both (MoogFilter2 <1, 1>).
// The owner gives the rate and cutoff to both sections and the rate to the
// envelope, then transforms both sections whenever is_dirty() or its own
// cutoff or rate changed, and calls clear_dirty_flag().
template <int SAT_FLAG, int LIM_FLAG>
class MoogFilter2
{
public:
	MoogFilter2();

	void set_sample_freq(float fs) { _sample_freq = fs; }
	float get_sample_freq() const { return _sample_freq; }
	void set_freq(float f) { _freq = f; }
	float get_freq() const { return _freq; }

	void set_reso(float reso);
	float get_reso() const { return _reso; }
	// 0: the ladder's loss 1 / (1 + k) at DC; 1: unity at DC whatever the reso.
	void set_gain_comp(float amount);
	float get_gain_comp() const { return _gain_comp; }

	BiquadS& use_biq_1() { return _biq_1; }
	BiquadS& use_biq_2() { return _biq_2; }
	EnvFollowerPeak& use_env() { return _env; }
	bool is_dirty() const { return _dirty_flag; }
	void clear_dirty_flag() { _dirty_flag = false; }

	void process_block(float dst[], const float src[], long nbr_spl);
	void clear_buffers();

private:
	static constexpr float CLIP_LVL = 64;

	float _sample_freq = 0;
	float _freq = 0;
	float _reso = 0.5f;
	float _gain_comp = 0;
	BiquadS _biq_1;
	EnvFollowerPeak _env;
	BiquadS _biq_2;
	float _num_1[3] = { 1, 0, 0 };
	float _den_1[3] = { 1, 2, 1 };
	float _num_2[3] = { 1, 0, 0 };
	float _den_2[3] = { 1, 2, 1 };
	bool _dirty_flag = true;
};

template <int SAT_FLAG, int LIM_FLAG>
MoogFilter2<SAT_FLAG, LIM_FLAG>::MoogFilter2()
{
	_env.set_attack_time(0.001f);
	_env.set_hold_time(0);
	_env.set_release_time(0.01f);
	set_reso(0.5f);
}

// (1 + s)^4 + a^2 = (s^2 + (2 - b) s + 1 + a - b) (s^2 + (2 + b) s + 1 + a + b)
// with b = sqrt(2 a).
template <int SAT_FLAG, int LIM_FLAG>
void MoogFilter2<SAT_FLAG, LIM_FLAG>::set_reso(float reso)
{
	_reso = reso;
	const float a = std::sqrt(4.05f * reso);
	const float b = std::sqrt(2 * a);
	_den_1[0] = a + 1 - b;
	_den_1[1] = 2 - b;
	_den_1[2] = 1;
	_den_2[0] = a + 1 + b;
	_den_2[1] = 2 + b;
	_den_2[2] = 1;
	_num_2[0] = (_den_2[0] * _den_1[0] - 1) * _gain_comp + 1;
	_biq_1.set_s_eq(_num_1, _den_1);
	_biq_2.set_s_eq(_num_2, _den_2);
	_dirty_flag = true;
}

template <int SAT_FLAG, int LIM_FLAG>
void MoogFilter2<SAT_FLAG, LIM_FLAG>::set_gain_comp(float amount)
{
	_gain_comp = amount;
	_num_2[0] = 1 + amount * (_den_2[0] * _den_1[0] - 1);
	_biq_2.set_s_eq(_num_2, _den_2);
	_dirty_flag = true;
}

template <int SAT_FLAG, int LIM_FLAG>
void MoogFilter2<SAT_FLAG, LIM_FLAG>::process_block(float dst[], const float src[], long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	if constexpr (SAT_FLAG != 0)
	{
		_biq_1.process_block_clip(dst, src, nbr_spl, CLIP_LVL);
	}
	else
	{
		_biq_1.process_block(dst, src, nbr_spl);
	}
	if constexpr (LIM_FLAG != 0)
	{
		for (long pos = 0; pos < nbr_spl; ++pos)
		{
			const float env = _env.process_sample(dst[pos]);
			if (env > 1)
			{
				dst[pos] /= env;
			}
		}
	}
	_biq_2.process_block(dst, nbr_spl);
}

template <int SAT_FLAG, int LIM_FLAG>
void MoogFilter2<SAT_FLAG, LIM_FLAG>::clear_buffers()
{
	_biq_1.clear_buffers();
	_biq_2.clear_buffers();
	_env.clear_buffers();
}

}  // namespace dsp
