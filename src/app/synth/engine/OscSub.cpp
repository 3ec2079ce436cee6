#include "synth/engine/OscSub.h"

#include "synth/engine/CpuOpt.h"

#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/fast_exp2.h"

#include <algorithm>
#include <cmath>

namespace
{

typedef dsp::InterpFncFiniteAsym<-4, 4, OscSub::DistTanh> Shaper;

constexpr float BRIGHTNESS_MIN = 0.001f;
constexpr float OFFSET = 0.707f;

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
}

void OscSub::set_sample_freq(float fs)
{
	_sample_freq = fs;
	_osc.set_sample_freq(fs);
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
	_drive = 0.75f + 0.25f * dsp::fast_exp2(6 * _brightness);
	_level = (_drive > 1) ? 0.5f : 1 - 0.5f * _drive;
	_amp_old = _amp;
}

void OscSub::generate_sound(long nbr_spl, bool osc1_flag)
{
	generate_sound(
		(*_buf_ptr)[ScratchBufArray::Buf_SUB].data(), (*_buf_ptr)[ScratchBufArray::Buf_OSC_1].data(),
		nbr_spl, osc1_flag
	);
}

void OscSub::generate_sound(float out_ptr[], const float osc1[], long nbr_spl, bool osc1_flag)
{

	float base = 1;
	float m = 0;
	if (! osc1_flag)
	{
		base = 0.75f;
		m = 0.25f;
	}
	else if (_brightness >= BRIGHTNESS_MIN)
	{
		update_filter();
		_filter.process_block_nd(out_ptr, osc1, nbr_spl);
		_level_det.analyse_block(out_ptr, nbr_spl);
		m = float(_level_det.get_mean_sq());
		base = 1 - m;
	}

	const float drive_end = m * dsp::fast_exp2(6 * _brightness) + base;
	const float level_end = 1 - 0.5f * std::min(drive_end, 1.0f);
	const float inv_len = 1.0f / float(nbr_spl);
	const float drive_step = (drive_end - _drive) * inv_len;
	const float level_step = (level_end - _level) * inv_len;
	float d = _drive;
	float l = _level;
	_osc.process_block_sin(out_ptr, nbr_spl);
	_osc.normalize();
	if (drive_step == 0 && level_step == 0)
	{
		// Steady drive and level: offset, drive, curve and level in one pass
		// over the block.
		Shaper::compute_block_affine(out_ptr, out_ptr, nbr_spl, OFFSET, d, -0.5f, l);
	}
	else
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			const float x = (out_ptr[i] + OFFSET) * d;
			out_ptr[i] = (Shaper::compute(x) - 0.5f) * l;
			d += drive_step;
			l += level_step;
		}
	}
	_drive = drive_end;
	_level = level_end;
}

void OscSub::mix_sub_into_osc_1(long nbr_spl)
{
	mix_sub_into_osc_1(
		(*_buf_ptr)[ScratchBufArray::Buf_OSC_1].data(), (*_buf_ptr)[ScratchBufArray::Buf_SUB].data(), nbr_spl
	);
}

void OscSub::mix_sub_into_osc_1(float osc1[], const float sub[], long nbr_spl)
{
	if (_amp + _amp_old > 1e-6f)
	{
		CpuOpt::mix_1_1_vlrauto(osc1, sub, nbr_spl, _amp_old, _amp);
	}
	_amp_old = _amp;
}
