#include "synth/effects/BandDistoUnit.h"

#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/InterpFncPeriodic.h"
#include "jx_lib/ParamVoiceDistDensity.h"
#include "jx_lib/ParamVoiceDistLvl.h"
#include "jx_lib/ParamVoiceDistType.h"
#include "mppi/modulation/take_flag.h"
#include "synth/effects/BandsPathStage.h"
#include "synth/effects/ScratchBufArray.h"
#include "synth/params/clear_param_now.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

typedef dsp::InterpFncFiniteAsym<-16, 16, BandDistoUnit::BoostFnc> BoostTable;
typedef dsp::InterpFncPeriodic<4, BandDistoUnit::PunchFnc> PunchTable;

// Beyond this the fold's position loses its meaning; it also keeps the
// table's index arithmetic in range for any input.
constexpr float PUNCH_ARG_MAX = 524288.0f;

}  // namespace

double BandDistoUnit::BoostFnc::operator()(double t) const
{
	return (2 / std::numbers::pi) * std::atan(std::numbers::pi * t / 2);
}

double BandDistoUnit::PunchFnc::operator()(double frac) const
{
	return std::sin(2 * std::numbers::pi * frac);
}

float BandDistoUnit::boost(float t)
{
	return BoostTable::compute(t);
}

float BandDistoUnit::punch(float t)
{
	return PunchTable::compute(std::fmin(std::fmax(t, -PUNCH_ARG_MAX), PUNCH_ARG_MAX));
}

BandDistoUnit::BandDistoUnit()
{
	BoostTable::init_coef();
	PunchTable::init_coef();
	_rms_in.set_analysis_time(RMS_TIME);
	_rms_out.set_analysis_time(RMS_TIME);
	_post_filter.set_type(dsp::Filter2p::Type_HIGH_PASS);
	_post_filter.set_freq(10);
	_post_filter.set_reso(0.75f);
	_post_filter.set_q(1.0f);
}

int BandDistoUnit::init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsPathStage& path, mppi::ModChannel& chn, int band)
{
	_buf_ptr = &buf;
	_path_ptr = &path;
	_band = band;
	typedef FullJxvParamBase::ParamSPtr ParamSPtr;
	auto* type_ptr = new jx_lib::ParamVoiceDistType;
	ParamSPtr type_sptr(type_ptr);
	auto* lvl_ptr = new jx_lib::ParamVoiceDistLvl;
	ParamSPtr lvl_sptr(lvl_ptr);
	auto* dens_ptr = new jx_lib::ParamVoiceDistDensity;
	ParamSPtr dens_sptr(dens_ptr);
	type_ptr->init(0.0, 5, band);
	lvl_ptr->init(0.0, 5, band);
	dens_ptr->init(0.0, 5, band);
	_type_param.init(type_sptr, plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
	_level_param.init(lvl_sptr, plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
	_density_param.init(dens_sptr, plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
	_tick_set.add(_level_param);
	_tick_set.add(_type_param);
	_tick_set.add(_density_param);
	for (auto* p : { &_type_param, &_level_param, &_density_param })
	{
		p->set_observer(this);
		p->set_inertia_time(INERTIA_TIME);
	}
	_spl_pos = 0;
	return 0;
}

void BandDistoUnit::set_sample_freq(float fs)
{
	_rms_in.set_sample_freq(fs);
	_rms_out.set_sample_freq(fs);
	_level_param.set_sample_freq(fs);
	_type_param.set_sample_freq(fs);
	_density_param.set_sample_freq(fs);
	_post_filter.set_sample_freq(fs);
	_post_filter.update_eq();
	_post_run.copy_z_eq(_post_filter);
}

void BandDistoUnit::notify(mppi::NotifierInterface& /*src*/)
{
	_param_change_flag.store(true);
}

void BandDistoUnit::take_params(long len)
{
	_type = float(_type_param.get_mod_val());
	_level = float(_level_param.get_mod_val());
	_density = float(_density_param.get_mod_val());
	update(_buf_ptr->use_span().get_rest(len));
}

void BandDistoUnit::update(long len)
{
	const float lvl = _level;
	const float s = 0.060546875f / (lvl + 1.0f / 256) + 0.5f;
	_odrv_gain = float(std::exp(lvl * std::log(64.0))) / s;
	_pnch_gain = 2.546479f * float(std::exp(lvl * std::log(16.0))) / s;
	if (_type == _type_old && _level == _level_old)
	{
		return;
	}
	const float inv_len = 1.0f / float(std::max(len, 1L));
	_odrv_weight_old = _odrv_weight;
	_pnch_weight_old = _pnch_weight;
	_odrv_weight_new = 0;
	_pnch_weight_new = 0;
	_odrv_weight = (1 - _type) * s;
	_pnch_weight = _type * s;
	_odrv_weight_new_step = _odrv_weight * inv_len;
	_pnch_weight_new_step = _pnch_weight * inv_len;
	_odrv_weight_old_step = _odrv_weight_old * inv_len;
	_pnch_weight_old_step = _pnch_weight_old * inv_len;
	_type_step = (_type - _type_old) * inv_len;
	_xfade_flag = true;
}

template <bool ODRV, bool PNCH>
void BandDistoUnit::shape(float* buf, long len, long rest)
{
	if (! _xfade_flag)
	{
		for (long j = 0; j < len; ++j)
		{
			const float x = buf[j];
			float y = 0;
			if (ODRV)
			{
				y += _odrv_weight * boost(x * _odrv_gain);
			}
			if (PNCH)
			{
				y += _pnch_weight * punch(x * _pnch_gain);
			}
			buf[j] = y;
		}
		return;
	}
	float on = _odrv_weight_new;
	float oo = _odrv_weight_old;
	float pn = _pnch_weight_new;
	float po = _pnch_weight_old;
	for (long j = 0; j < len; ++j)
	{
		const float x = buf[j];
		float y = 0;
		if (ODRV)
		{
			y += on * boost(x * _odrv_gain) + oo * boost(x * _odrv_gain_old);
			on += _odrv_weight_new_step;
			oo -= _odrv_weight_old_step;
		}
		if (PNCH)
		{
			y += pn * punch(x * _pnch_gain) + po * punch(x * _pnch_gain_old);
			pn += _pnch_weight_new_step;
			po -= _pnch_weight_old_step;
		}
		buf[j] = y;
	}
	// The crossfade runs over the span: a later part goes on from here.
	_odrv_weight_new = on;
	_odrv_weight_old = oo;
	_pnch_weight_new = pn;
	_pnch_weight_old = po;
	_xfade_flag = (len < rest);
}

void BandDistoUnit::process_disto_overdrive(float* buf, long len, long rest)
{
	shape<true, false>(buf, len, rest);
}

void BandDistoUnit::process_disto_puncher(float* buf, long len, long rest)
{
	shape<false, true>(buf, len, rest);
}

void BandDistoUnit::process_disto_mix(float* buf, long len, long rest)
{
	shape<true, true>(buf, len, rest);
}

void BandDistoUnit::process_disto(float* buf, long len, long rest)
{
	if (_type == 0 && _type_old == 0)
	{
		process_disto_overdrive(buf, len, rest);
	}
	else if (_type == 1 && _type_old == 1)
	{
		process_disto_puncher(buf, len, rest);
	}
	else
	{
		process_disto_mix(buf, len, rest);
	}
}

void BandDistoUnit::process_block(long len)
{
	const int row = _path_ptr->use_band_connection(_band)._work;
	float* buf = (*_buf_ptr)[row].data() + _spl_pos;
	const long rest = _buf_ptr->use_span().get_rest(len) - long(_spl_pos);
	if (is_unshaped())
	{
		end_unshaped_block(len, _post_run.process_block_after_rms(_rms_in, buf, len));
		return;
	}
	if (_post_gain == 0 || _track_flag)
	{
		process_opening(buf, len, rest);
		return;
	}
	const float a = _rms_in.analyse_block(buf, len);
	process_disto(buf, len, rest);
	_post_run.process_block(buf, len);
	const float b = _rms_out.analyse_block(buf, len);
	finish_block(buf, len, rest, a, b);
}

// Out of silence there is nothing to ramp from: up to the span's end the
// gain follows the levels sample by sample, so that a note's start is
// neither muted nor weighed by what comes later in the block.
void BandDistoUnit::process_opening(float* buf, long len, long rest)
{
	take_span_start();
	alignas(32) float in_arr[ScratchBufArray::MAX_LEN];
	std::copy(buf, buf + len, in_arr);
	process_disto(buf, len, rest);
	_post_run.process_block(buf, len);
	float g = 0;
	for (long j = 0; j < len; ++j)
	{
		const float a = float(std::sqrt(_rms_in.process_sample(in_arr[j])));
		const float b = float(std::sqrt(_rms_out.process_sample(buf[j])));
		g = target_gain(a, b);
		_track_flag = _track_flag || g != 0;
		buf[j] *= g;
	}
	_post_gain_old = g;
	_post_gain = g;
	_next_gain = g;
	if (! _track_flag)
	{
		process_post_gain(buf, len);
	}
	_track_flag = _track_flag && len < rest;
	_spl_pos += len;
}

float BandDistoUnit::target_gain(float a, float b) const
{
	if (std::fabs(b) < 1e-9f)
	{
		return 0;
	}
	// Unshaped, the output's level is the input's: pow(1, y) is 1 exactly,
	// without the call.
	const float ratio = (a == b && std::isfinite(b)) ? 1.0f : float(std::pow(double(a) / b, 1.0 - _density));
	return std::min(ratio, _max_rms / b);
}

void BandDistoUnit::end_unshaped_block(long len, float rms)
{
	const int row = _path_ptr->use_band_connection(_band)._work;
	float* buf = (*_buf_ptr)[row].data() + _spl_pos;
	const long rest = _buf_ptr->use_span().get_rest(len) - long(_spl_pos);
	// A change below the threshold needs no crossfade.
	_xfade_flag = false;
	finish_block(buf, len, rest, rms, rms);
}

// The gain heads, over the span, for what the levels asked at its start:
// wherever the host's blocks cut the span, the same line. A silent output
// closes it at once; out of silence it opens at once.
void BandDistoUnit::finish_block(float* buf, long len, long rest, float a, float b)
{
	if (take_span_start())
	{
		_gain_to = _next_gain;
	}
	_post_gain_old = _post_gain;
	_next_gain = target_gain(a, b);
	if (_next_gain == 0)
	{
		_post_gain = 0;
	}
	else if (_post_gain_old == 0)
	{
		_post_gain = _next_gain;
		_gain_to = _next_gain;
	}
	else
	{
		// An output past the limit takes the gain down at the block's end:
		// only a band driven that far depends on where the host's blocks end.
		const float to = std::min(_gain_to, _max_rms / b);
		_post_gain = SubBlockSpan::ramp_to(_post_gain_old, to, len, rest);
	}
	process_post_gain(buf, len);
	_spl_pos += len;
}

void BandDistoUnit::process_post_gain(float* buf, long len)
{
	const long q = len / 4;
	auto add_pattern = [buf, q] ()
	{
		buf[0] += 5e-10f;
		buf[q] -= 1e-10f;
		buf[2 * q] -= 1e-10f;
		buf[3 * q] += 3e-10f;
	};
	if (len <= 0)
	{
		return;
	}
	// A gain of 0 holds only over a silent input: the gain that follows it
	// has nothing to ramp from and applies at once, as the first one after
	// a clear does.
	// Copied out, the gains need no reload after each store to the row, and
	// the loops vectorize.
	const float g_old = _post_gain_old;
	const float g = _post_gain;
	if (g != g_old && g != 0 && g_old != 0)
	{
		const float step = (g - g_old) / float(len);
		const int n = int(len);
		for (int j = 0; j < n; ++j)
		{
			buf[j] *= g_old + float(j) * step;
		}
	}
	else if (g < 1e-8f)
	{
		std::fill(buf, buf + len, 0.0f);
		add_pattern();
	}
	else if (g != 1)
	{
		for (long j = 0; j < len; ++j)
		{
			buf[j] *= g;
		}
		add_pattern();
	}
}

void BandDistoUnit::sleep()
{
	_rms_in.clear_buffers();
	_rms_out.clear_buffers();
	_post_run.clear_buffers();
}

void BandDistoUnit::clear_buffers()
{
	_rms_in.clear_buffers();
	_rms_out.clear_buffers();
	// The values the parameters hold now, not those of before the clear
	// (a program loaded just before would otherwise not be heard).
	clear_param_now(_level_param);
	clear_param_now(_type_param);
	clear_param_now(_density_param);
	_post_run.clear_buffers();
	// No gain yet, as over a silent input.
	_post_gain = 0.0f;
	_gain_to = 0.0f;
	_next_gain = 0.0f;
	_track_flag = false;
	_type = float(_type_param.get_mod_val());
	_level = float(_level_param.get_mod_val());
	_density = float(_density_param.get_mod_val());
	_param_change_flag.store(false);
	// Steady weights for these values, no crossfade.
	_level_old = -1;
	update(1);
	_xfade_flag = false;
	save_old();
}

void BandDistoUnit::set_default_state()
{
	_type_param.set_default_state(0.0);
	_level_param.set_default_state(0.0);
	_density_param.set_default_state(0.0);
}

void BandDistoUnit::update_time()
{
	_type_param.update_time();
	_level_param.update_time();
	_density_param.update_time();
	_param_change_flag.store(true);
}
