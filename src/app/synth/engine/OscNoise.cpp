/*
 * Adds coloured white noise to the two oscillator buffers. A block takes three steps:
 * prepare_block() decides which sides sound and fills the lanes, the lanes filter the shared
 * noise, and mix_block() adds it under ramped gains. The side flags and the old gains live on
 * between calls, so mixing relies on the preparation before it. init() must come before the first
 * block, since it supplies the buffers and the noise manager.
 */
#include "synth/engine/OscNoise.h"

#include "synth/effects/CpuOpt.h"
#include "synth/effects/SubBlockSpan.h"
#include "synth/engine/NoiseMgrInterface.h"

#include "dsp/fast_exp2.h"

#include <algorithm>
#include <cmath>

OscNoise::OscNoise()
{
	for (auto& filter : _filter_arr)
	{
		filter.set_freq(640);
	}
}

void OscNoise::init(ScratchBufArray& bufs, NoiseMgrInterface& mgr)
{
	_buf_ptr = &bufs;
	_mgr_ptr = &mgr;
}

void OscNoise::set_sample_freq(float fs)
{
	for (auto& filter : _filter_arr)
	{
		filter.set_sample_freq(fs);
		filter.transform_s_to_z();
	}
}

void OscNoise::set_volume(float vol)
{
	_vol = vol;
	_gain = vol * _color_comp;
}

// A tilt: a blend of a low and a high shelf around the cutoff, whose slope
// grows with |color|; dark colours get a make-up gain.
void OscNoise::set_color(float color)
{
	_color = color;
	const float a = 4 * (1 - std::fabs(color));
	const float e1 = dsp::fast_exp2(a);
	const float e2 = dsp::fast_exp2(a * color);
	const float r = 1 / e2;
	// The crossfade between the two shelves is narrow: w is 0 up to colour -0.05, 0.5 at 0 and 1
	// from 0.05 on.
	const float w = std::clamp(10 * color + 0.5f, 0.0f, 1.0f);
	const float d1 = r - std::min(r * 0.5f, e2);
	const float d2 = e2 - std::min(r, e2 * 0.5f);

	// At colour 0, e1 is about 16 and d1 and d2 are 0.5, which makes b half of a_s: a flat
	// response at gain 0.5.
	const float b[3] = {
		(1 - w) * (d1 + d2),
		(1 - w) * d1 / e1 + w * d1 * e1 + (1 - w) * d2 * e1 + w * d2 / e1,
		w * (d1 + d2)
	};
	const float a_s[3] = { 1, e1 + 1 / e1, 1 };

	// Both branches meet at colour 0, at about 640 and a make-up of 1, so crossing it makes no
	// jump. At -0.5, e1 is about 4: the cutoff is 160 and the make-up 3.
	float freq = 0;
	if (color < 0)
	{
		_color_comp = 1 - 4 * color;
		freq = 40 * e1;
	}
	else
	{
		_color_comp = 1;
		freq = 10240 / e1;
	}
	_gain = _vol * _color_comp;

	dsp::BiquadS& left = _filter_arr[0];
	left.set_s_eq(b, a_s);
	left.set_freq(freq);
	left.transform_s_to_z();

	// Same design on the right, its state kept.
	float bz[3];
	float az[3];
	left.get_z_eq(bz, az);
	dsp::BiquadS& right = _filter_arr[1];
	right.set_s_eq(b, a_s);
	right.set_freq(freq);
	right.set_sample_freq(left.get_sample_freq());
	right.set_z_eq(bz, az);
}

void OscNoise::clear_buffers()
{
	for (auto& filter : _filter_arr)
	{
		filter.clear_buffers();
	}
	kill_ramps();
}

void OscNoise::kill_ramps()
{
	_gain_old_l = get_gain_l();
	_gain_old_r = get_gain_r();
}

void OscNoise::filter_block(long nbr_spl)
{
	dsp::BiquadLanes lanes;
	prepare_block(nbr_spl, lanes);
	lanes.process_block(nbr_spl);
	mix_block(nbr_spl);
}

void OscNoise::prepare_block(long nbr_spl, dsp::BiquadLanes& lanes, bool span_start_flag)
{
	// Decided once per span, so that all its parts agree. The old gain is in the sum so that a
	// side going to zero is still rendered while it fades.
	if (span_start_flag)
	{
		_l_flag = (get_gain_l() + _gain_old_l > GAIN_MIN);
		_r_flag = (get_gain_r() + _gain_old_r > GAIN_MIN);
	}
	lanes.nbr = 0;
	if (! (_l_flag || _r_flag))
	{
		return;
	}
	ScratchBufArray& bufs = *_buf_ptr;
	// Lane 0 runs even when only the right side sounds, because without stereo the right side
	// mixes from it.
	const int nbr_chn = (_r_flag && _stereo_flag) ? 2 : 1;
	for (int chn = 0; chn < nbr_chn; ++chn)
	{
		_mgr_ptr->prepare_noise_buf(chn, nbr_spl);
		lanes.filter_arr[chn] = &_filter_arr[chn];
		lanes.dst_arr[chn] = bufs[ScratchBufArray::Buf_NOISE_FLT_0 + chn].data();
		lanes.src_arr[chn] = bufs[ScratchBufArray::Buf_NOISE_0 + chn].data();
	}
	lanes.nbr = nbr_chn;
}

void OscNoise::mix_block(long nbr_spl)
{
	ScratchBufArray& bufs = *_buf_ptr;
	mix_block(bufs[ScratchBufArray::Buf_OSC_1].data(), bufs[ScratchBufArray::Buf_OSC_2].data(), nbr_spl);
}

void OscNoise::mix_block(float osc1[], float osc2[], long nbr_spl, long rest)
{
	const float gain_l = SubBlockSpan::ramp_to(_gain_old_l, get_gain_l(), nbr_spl, rest);
	const float gain_r = SubBlockSpan::ramp_to(_gain_old_r, get_gain_r(), nbr_spl, rest);
	ScratchBufArray& bufs = *_buf_ptr;
	const float* flt_l_ptr = bufs[ScratchBufArray::Buf_NOISE_FLT_0].data();
	if (_l_flag)
	{
		CpuOpt::mix_1_1_vlrauto(osc1, flt_l_ptr, nbr_spl, _gain_old_l, gain_l);
	}
	if (_r_flag)
	{
		const float* src_ptr = _stereo_flag ? bufs[ScratchBufArray::Buf_NOISE_FLT_1].data() : flt_l_ptr;
		CpuOpt::mix_1_1_vlrauto(osc2, src_ptr, nbr_spl, _gain_old_r, gain_r);
	}
	// The gains reached are kept, not the targets, so the next part of a split span resumes the
	// ramp where this one stopped.
	_gain_old_l = gain_l;
	_gain_old_r = gain_r;
}
