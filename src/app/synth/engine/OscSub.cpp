#include "synth/engine/OscSub.h"

#include "synth/engine/CpuOpt.h"
#include "synth/engine/SubBlockSpan.h"

#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/KernelIsa.h"
#include "dsp/fast_exp2.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// The shaped inputs from the sines of neighbouring samples (nbr_spl + 1 of
// them), under the drive ramp. Also compiled for AVX2, which runs it eight
// samples at a time with the same bits.
__attribute__((always_inline)) inline void half_inputs_body(
	float* __restrict x, const float* __restrict sin_ptr, int nbr_spl, float half_gain, float d, float drive_step
)
{
	for (int i = 0; i < nbr_spl; ++i)
	{
		x[i] = ((sin_ptr[i] + sin_ptr[i + 1]) * half_gain + OscSub::OFFSET) * (d + float(i) * drive_step);
	}
}

// The curve's output centred, under the level ramp; the same for AVX2.
__attribute__((always_inline)) inline void level_body(float* __restrict buf_ptr, int nbr_spl, float l, float level_step)
{
	for (int i = 0; i < nbr_spl; ++i)
	{
		buf_ptr[i] = (buf_ptr[i] - 0.5f) * (l + float(i) * level_step);
	}
}

PLX_TARGET_AVX2 void half_inputs_avx2(
	float* __restrict x, const float* __restrict sin_ptr, int nbr_spl, float half_gain, float d, float drive_step
)
{
	half_inputs_body(x, sin_ptr, nbr_spl, half_gain, d, drive_step);
}

PLX_TARGET_AVX2 void level_avx2(float* __restrict buf_ptr, int nbr_spl, float l, float level_step)
{
	level_body(buf_ptr, nbr_spl, l, level_step);
}

void half_inputs(float* x, const float* sin_ptr, int nbr_spl, float half_gain, float d, float drive_step)
{
	if (dsp::KernelIsa::is_avx2())
	{
		half_inputs_avx2(x, sin_ptr, nbr_spl, half_gain, d, drive_step);
	}
	else
	{
		half_inputs_body(x, sin_ptr, nbr_spl, half_gain, d, drive_step);
	}
}

void apply_level(float* buf_ptr, int nbr_spl, float l, float level_step)
{
	if (dsp::KernelIsa::is_avx2())
	{
		level_avx2(buf_ptr, nbr_spl, l, level_step);
	}
	else
	{
		level_body(buf_ptr, nbr_spl, l, level_step);
	}
}

}  // namespace

double OscSub::DistTanh::operator()(double x) const
{
	return std::tanh(x);
}

OscSub::OscSub()
{
	Shaper::init_coef();
	_osc.set_sample_freq(_sample_freq);
	_osc.set_freq(_freq);
	_filter.set_type(dsp::Filter2p::Type_HIGH_PASS);
	_filter.set_reso(0.75f);
	_filter.set_q(1.0f);
	_filter.update_eq();
	_level_det.set_analysis_time(0.03f);
	update_step_consts();
	set_brightness(_brightness);
}

void OscSub::update_step_consts()
{
	dsp::OscSinCosEulerBase::compute_step_4(_osc.get_step_cos(), _osc.get_step_sin(), _step_4[0], _step_4[1]);
	_cos_half = std::sqrt(std::max(0.5f * (1 + _osc.get_step_cos()), 0.0025f));
	_half_gain = 0.5f / _cos_half;
	_sin_half = 0.5f * _osc.get_step_sin() / _cos_half;
}

void OscSub::set_brightness(float brightness)
{
	_brightness = brightness;
	_bright_gain = dsp::fast_exp2(6 * _brightness);
}

void OscSub::set_sample_freq(float fs)
{
	_sample_freq = fs;
	_osc.set_sample_freq(fs);
	update_step_consts();
	_filter.set_sample_freq(fs);
	_filter_dirty_flag = true;
	_level_det.set_sample_freq(fs);
}

void OscSub::set_osc_freq(float freq)
{
	if (freq != _freq)
	{
		_freq = freq;
		_osc.set_freq(freq);
		update_step_consts();
	}
}

// The design waits for the next block that needs the filter: the voice moves
// the cutoff far more often than the brightness path runs.
void OscSub::set_filter_freq(float freq)
{
	_filter.set_freq(freq);
	_filter_dirty_flag = true;
}

void OscSub::set_filter_type(dsp::Filter2p::Type type)
{
	_filter.set_type(type);
	_filter_dirty_flag = true;
}

void OscSub::update_filter()
{
	if (_filter_dirty_flag)
	{
		_filter_dirty_flag = false;
		_filter.update_eq();
	}
}

void OscSub::clear_buffers()
{
	_osc.clear_buffers();
	_filter.clear_buffers();
	_level_det.clear_buffers();
	kill_ramps();
}

void OscSub::kill_ramps()
{
	_drive = 0.75f + 0.25f * _bright_gain;
	_level = (_drive > 1) ? 0.5f : 1 - 0.5f * _drive;
	_amp_old = _amp;
	_half_x = std::numeric_limits<float>::quiet_NaN();
}

void OscSub::generate_sound(long nbr_spl, bool osc1_flag)
{
	generate_sound(
		(*_buf_ptr)[ScratchBufArray::Buf_SUB].data(), (*_buf_ptr)[ScratchBufArray::Buf_OSC_1].data(),
		nbr_spl, osc1_flag
	);
}

void OscSub::follow_osc_1(float out_ptr[], const float osc1[], long nbr_spl, float& base, float& m)
{
	update_filter();
	_filter.process_block_nd(out_ptr, osc1, nbr_spl);
	_level_det.analyse_block(out_ptr, nbr_spl);
	m = float(_level_det.get_mean_sq());
	base = 1 - m;
}

void OscSub::shape_in_parts(float* buf_ptr, float x_arr[], float const sin_arr[], long nbr_spl, float d, float drive_step, float level_step)
{
	const int n = int(nbr_spl);
	half_inputs(x_arr + 1, sin_arr, n, _half_gain, d, drive_step);
	Shaper::compute_mean_block(buf_ptr, x_arr, nbr_spl);
	apply_level(buf_ptr, n, _level, level_step);
}

void OscSub::mix_sub_into_osc_1(long nbr_spl)
{
	mix_sub_into_osc_1(
		(*_buf_ptr)[ScratchBufArray::Buf_OSC_1].data(), (*_buf_ptr)[ScratchBufArray::Buf_SUB].data(), nbr_spl
	);
}

