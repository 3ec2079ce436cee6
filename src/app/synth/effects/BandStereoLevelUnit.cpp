/*
 * Scales a band's work row into the output rows, with separate left and right gains in stereo and
 * the plain volume in mono. Parameter notifications only raise a flag; process_block takes it up
 * between fades, recomputes the gains and, if they moved, ramps linearly to them over FADE_LEN
 * samples. Band 0 overwrites the output rows and the other bands add to them, so band 0 has to
 * come first.
 */
#include "synth/effects/BandStereoLevelUnit.h"

#include "dsp/BasicMixing.h"
#include "jx_lib/ParamVoiceGain.h"
#include "jx_lib/ParamVoicePan.h"
#include "mppi/modulation/take_flag.h"
#include "synth/effects/BandsPathStage.h"
#include "synth/effects/CpuOpt.h"
#include "synth/params/clear_param_now.h"

#include <algorithm>

const double BandStereoLevelUnit::_vol_arr[4] = { 1.0, 1.0, 1.0, 1.0 };
const double BandStereoLevelUnit::_pan_arr[4] = { -0.4, 0.4, 0.0, 0.0 };

int BandStereoLevelUnit::init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsPathStage& path, mppi::ModChannel& chn, int band)
{
	_buf_ptr = &buf;
	_path_ptr = &path;
	_band = band;
	auto* vol_ptr = new jx_lib::ParamVoiceGain;
	FullJxvParamBase::ParamSPtr vol_sptr(vol_ptr);
	auto* pan_ptr = new jx_lib::ParamVoicePan;
	FullJxvParamBase::ParamSPtr pan_sptr(pan_ptr);
	vol_ptr->init(_vol_arr[band], 5, band);
	pan_ptr->init(_pan_arr[band], 5, band);
	_vol_param.init(vol_sptr, plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
	_pan_param.init(pan_sptr, plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
	_tick_set.add(_vol_param);
	_tick_set.add(_pan_param);
	_vol_param.set_observer(this);
	_pan_param.set_observer(this);
	_mix_flag = (band != 0);
	return 0;
}

void BandStereoLevelUnit::set_sample_freq(float fs)
{
	_vol_param.set_sample_freq(fs);
	_pan_param.set_sample_freq(fs);
}

void BandStereoLevelUnit::notify(mppi::NotifierInterface& /*src*/)
{
	_param_change_flag.store(true);
}

void BandStereoLevelUnit::update_params(bool force)
{
	// A forced update leaves the flag as it is, so a change already signalled is still taken up by
	// a later block.
	if (! force && ! mppi::take_flag(_param_change_flag))
	{
		return;
	}
	const float p = float(_pan_param.get_mod_val());
	const float v = float(_vol_param.get_mod_val());
	_pan = p;
	_vol = v;
	// With p = -0.4 and v = 1 the levels are 1.4 left and 0.6 right; they add up to 2 * v whatever
	// the pan.
	_level = { (1 - p) * v, (1 + p) * v };
	_level_step = { (_level._l - _level_old._l) / FADE_LEN, (_level._r - _level_old._r) / FADE_LEN };
}

void BandStereoLevelUnit::init_fade()
{
	// A volume change moves the sum of both levels, so this comparison serves the mono path too.
	if (_level != _level_old)
	{
		_fade_cnt = FADE_LEN;
	}
}

template <bool STEREO>
void BandStereoLevelUnit::process_block(long len)
{
	ScratchBufArray& buf = *_buf_ptr;
	const float* in_base = buf[_path_ptr->use_band_connection(_band)._work].data();
	long rest = len;
	while (rest > 0)
	{
		const float* in = in_base + _spl_pos;
		float* out[2] = { buf.use_buf(ScratchBufArray::Buf_OUT_L) + _spl_pos, buf.use_buf(ScratchBufArray::Buf_OUT_R) + _spl_pos };
		// A change during a fade waits until the fade has run out, which keeps the ramp's start
		// and step fixed. With 64 samples left and _fade_cnt at 40, 40 are ramped, then this runs
		// again for the other 24.
		if (_fade_cnt == 0)
		{
			save_params();
			update_params(false);
			init_fade();
		}
		if (_fade_cnt == 0)
		{
			if (STEREO)
			{
				process_block_stereo_cv(out, in, rest, _mix_flag, _level);
			}
			else
			{
				process_block_mono_cv(out[0], in, rest, _mix_flag, _vol);
			}
			_spl_pos += int(rest);
			return;
		}
		const long n = long(std::min<int64_t>(rest, _fade_cnt));
		// Samples already faded, perhaps in earlier blocks. The ramp starts at the old gain and
		// ends one step short of the new one, which the sample after it takes.
		const float done = float(FADE_LEN - _fade_cnt);
		if (STEREO)
		{
			const StLevel start = { _level_old._l + done * _level_step._l, _level_old._r + done * _level_step._r };
			process_block_stereo_vv(out, in, n, _mix_flag, start, _level_step);
		}
		else
		{
			// After a change of pan alone this is 0, and the fade counts down at an unchanged
			// volume.
			const float step = (_vol - _vol_old) / FADE_LEN;
			process_block_mono_vv(out[0], in, n, _mix_flag, _vol_old + done * step, step);
		}
		_fade_cnt -= n;
		_spl_pos += int(n);
		rest -= n;
	}
}

void BandStereoLevelUnit::process_block_stereo_any(long len)
{
	process_block<true>(len);
}

void BandStereoLevelUnit::process_block_mono(long len)
{
	process_block<false>(len);
}

void BandStereoLevelUnit::process_block_stereo_cv(float** out, const float* in, long len, bool mix, StLevel const& level)
{
	if (mix)
	{
		CpuOpt::mix_spread_1_2_v(out[0], out[1], in, len, level._l, level._r);
	}
	else
	{
		CpuOpt::copy_spread_1_2_v(out[0], out[1], in, len, level._l, level._r);
	}
}

void BandStereoLevelUnit::process_block_stereo_vv(float** out, const float* in, long len, bool mix, StLevel const& start, StLevel const& step)
{
	for (long j = 0; j < len; ++j)
	{
		const float l = (start._l + float(j) * step._l) * in[j];
		const float r = (start._r + float(j) * step._r) * in[j];
		out[0][j] = mix ? out[0][j] + l : l;
		out[1][j] = mix ? out[1][j] + r : r;
	}
}

void BandStereoLevelUnit::process_block_mono_cv(float* out, const float* in, long len, bool mix, float gain)
{
	if (mix)
	{
		dsp::BasicMixing::mix_1_1_v(out, in, len, gain);
	}
	else
	{
		dsp::BasicMixing::copy_1_1_v(out, in, len, gain);
	}
}

void BandStereoLevelUnit::process_block_mono_vv(float* out, const float* in, long len, bool mix, float gain, float step)
{
	for (long j = 0; j < len; ++j)
	{
		const float y = (gain + float(j) * step) * in[j];
		out[j] = mix ? out[j] + y : y;
	}
}

void BandStereoLevelUnit::clear_buffers()
{
	clear_param_now(_vol_param);
	clear_param_now(_pan_param);
	_fade_cnt = 0;
	_vol = 0;
	_pan = 0;
	_level = { 0, 0 };
	save_params();
	update_params(true);
	// Nothing sounds after a clear: the gains take their values at once.
	save_params();
	// The forced update measured the step from the zeros saved before it.
	_level_step = { 0, 0 };
}

void BandStereoLevelUnit::set_default_state()
{
	// Needs init first: _band indexes both four-entry tables.
	_vol_param.set_default_state(_vol_arr[_band]);
	_pan_param.set_default_state(_pan_arr[_band]);
}

void BandStereoLevelUnit::update_time()
{
	_vol_param.update_time();
	_pan_param.update_time();
	// Raised directly, so the gains are read again even if neither parameter notifies.
	_param_change_flag.store(true);
}
