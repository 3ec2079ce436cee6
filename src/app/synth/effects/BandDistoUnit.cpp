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
	update_near_ms();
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
	update_near_ms();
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

template <bool ODRV, bool PNCH>
void BandDistoUnit::skip_xfade(long len, long rest)
{
	if (! _xfade_flag)
	{
		return;
	}
	float on = _odrv_weight_new;
	float oo = _odrv_weight_old;
	float pn = _pnch_weight_new;
	float po = _pnch_weight_old;
	for (long j = 0; j < len; ++j)
	{
		if (ODRV)
		{
			on += _odrv_weight_new_step;
			oo -= _odrv_weight_old_step;
		}
		if (PNCH)
		{
			pn += _pnch_weight_new_step;
			po -= _pnch_weight_old_step;
		}
	}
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
		std::copy(buf, buf + len, _lvl_row);
		end_unshaped_block(len, _post_run.process_block_after_rms(_rms_in, buf, len), _lvl_row, 1);
		return;
	}
	// The blocks that shaped nothing passed their input on, and only the
	// input's detector took them: the output's goes on from the input's
	// level, not from one long gone, which would throw the gain far off.
	if (_out_level_stale_flag)
	{
		_rms_out.take_level(_rms_in);
		_out_level_stale_flag = false;
	}
	if (_post_gain == 0 || _track_flag)
	{
		process_opening(buf, len, rest);
		return;
	}
	const float a = _rms_in.analyse_block(buf, len);
	process_disto(buf, len, rest);
	_post_run.process_block(buf, len);
	const LevelSrc src { &_rms_out, buf, 1, _rms_out.get_last_sq(), _rms_out.get_mean_sq() };
	const float b = _rms_out.analyse_block(buf, len);
	finish_block(buf, len, rest, a, b, src);
}

// Out of silence there is nothing to ramp from: up to the span's end the
// gain follows the levels sample by sample, so that a note's start is
// neither muted nor weighed by what comes later in the block.
void BandDistoUnit::process_opening(float* buf, long len, long rest)
{
	if (take_span_start())
	{
		start_span_line(rest, _rms_out.get_mean_sq());
	}
	alignas(32) float in_arr[ScratchBufArray::MAX_LEN];
	std::copy(buf, buf + len, in_arr);
	process_disto(buf, len, rest);
	_post_run.process_block(buf, len);
	// A band woken by a setting change while its input is only the buses'
	// anti-denormal offsets: no sample opens the gain, so the detectors take
	// the block in their vector passes (the same bits) and the row is cleared.
	if (_shut_opening_allowed_flag && ! _track_flag && is_shut_block(buf, len))
	{
		_rms_in.analyse_block(in_arr, len);
		_rms_out.analyse_block(buf, len);
		_post_gain_old = 0;
		_post_gain = 0;
		_next_gain = 0;
		process_post_gain(buf, len);
		_spl_pos += len;
		keep_in_level();
		return;
	}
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
	keep_in_level();
}

bool BandDistoUnit::is_shut_block(const float* buf, long len) const
{
	alignas(32) double ms_arr[ScratchBufArray::MAX_LEN];
	_rms_out.replay_mean_sq(ms_arr, buf, len, 1, _rms_out.get_last_sq(), _rms_out.get_mean_sq());
	bool shut_flag = true;
	for (long j = 0; j < len; ++j)
	{
		shut_flag = shut_flag && is_shut_level(float(std::sqrt(ms_arr[j])));
	}
	return shut_flag;
}

float BandDistoUnit::target_gain(float a, float b) const
{
	if (is_shut_level(b))
	{
		return 0;
	}
	// Unshaped, the output's level is the input's: pow(1, y) is 1 exactly,
	// without the call.
	const float ratio = (a == b && std::isfinite(b)) ? 1.0f : float(std::pow(double(a) / b, 1.0 - _density));
	return std::min(ratio, _max_rms / b);
}

void BandDistoUnit::end_unshaped_block(long len, float rms, const float lvl[], long lvl_stride)
{
	const int row = _path_ptr->use_band_connection(_band)._work;
	float* buf = (*_buf_ptr)[row].data() + _spl_pos;
	const long rest = _buf_ptr->use_span().get_rest(len) - long(_spl_pos);
	// A change below the threshold needs no crossfade.
	_xfade_flag = false;
	_out_level_stale_flag = true;
	finish_block(buf, len, rest, rms, rms, LevelSrc { &_rms_in, lvl, lvl_stride, _in_last_sq, _in_mean_sq });
}

// The gain heads, over the span, for what the levels asked at its start:
// wherever the host's blocks cut the span, the same line. A silent output
// closes it at once; out of silence it opens at once.
void BandDistoUnit::finish_block(float* buf, long len, long rest, float a, float b, LevelSrc const& src)
{
	if (take_span_start())
	{
		_gain_to = _next_gain;
		start_span_line(rest, src._mean_sq);
	}
	_post_gain_old = _post_gain;
	_next_gain = target_gain(a, b);
	if (_next_gain == 0)
	{
		_post_gain = 0;
		_level_track_flag = false;
	}
	else if (_post_gain_old == 0 || _level_track_flag)
	{
		process_level_opening(buf, len, rest, src);
		_spl_pos += len;
		keep_in_level();
		return;
	}
	else if (is_near_limit(*src._det_ptr) && process_limited_gain(buf, len, rest, src))
	{
		_spl_pos += len;
		keep_in_level();
		return;
	}
	else
	{
		_post_gain = SubBlockSpan::ramp_to(_post_gain_old, _gain_to, len, rest);
	}
	process_post_gain(buf, len);
	_spl_pos += len;
	keep_in_level();
}

// An output past the limit: the gain heads at every sample for what the
// limit allows at the level the detector gives there, so that at the span's
// end it stands where the level there asks, on a line from the span's
// start, however the host's blocks cut the span (taken where a block ended,
// the limit moved with the host's block size). False, with nothing done,
// while no sample of the span reached the limit: the mean square after the
// block bounds every one within it, so only a gain near the limit needs the
// levels sample by sample.
bool BandDistoUnit::process_limited_gain(float* buf, long len, long rest, LevelSrc const& src)
{
	const double to = _gain_to;
	const double lim_sq = double(_max_rms) * double(_max_rms);
	const bool near_flag = (to * to * (src._det_ptr->get_mean_sq() + _span_reach) > _near_ms);
	alignas(32) double ms_arr[ScratchBufArray::MAX_LEN];
	if (near_flag)
	{
		src._det_ptr->replay_mean_sq(ms_arr, src._in_ptr, len, src._stride, src._last_sq, src._mean_sq);
		// A level that rose over the span before is taken to rise as much
		// to this span's end, and the limit holds the level the detector
		// will show there: it would otherwise lag the level it holds.
		for (long j = 0; j < len; ++j)
		{
			ms_arr[j] += _span_rise * double(rest - j - 1);
		}
		for (long j = 0; j < len && ! _span_held_flag; ++j)
		{
			_span_held_flag = (to * to * ms_arr[j] > lim_sq);
		}
		if (! _span_held_flag)
		{
			return false;
		}
	}
	const float g0 = _span_gain;
	const float inv_len = 1.0f / float(std::max(_span_len, 1L));
	float e = _gain_to;
	for (long j = 0; j < len; ++j)
	{
		e = (near_flag && to * to * ms_arr[j] > lim_sq) ? float(_max_rms / std::sqrt(ms_arr[j])) : _gain_to;
		buf[j] *= g0 + (e - g0) * (float(_span_len - rest + j) * inv_len);
	}
	_post_gain = (len >= rest) ? e : g0 + (e - g0) * (float(_span_len - rest + len) * inv_len);
	return true;
}

// Out of silence, unshaped: up to the span's end the gain holds each
// sample's level under the limit, as the detector gives it there, so that
// where the host's blocks cut the span changes nothing. The span after it
// starts its line from where this one ends, with no rise foretold.
void BandDistoUnit::process_level_opening(float* buf, long len, long rest, LevelSrc const& src)
{
	alignas(32) double ms_arr[ScratchBufArray::MAX_LEN];
	src._det_ptr->replay_mean_sq(ms_arr, src._in_ptr, len, src._stride, src._last_sq, src._mean_sq);
	float g = 1;
	for (long j = 0; j < len; ++j)
	{
		g = std::min(1.0f, _max_rms / float(std::sqrt(ms_arr[j])));
		buf[j] *= g;
	}
	_post_gain = g;
	_gain_to = g;
	_level_track_flag = (len < rest);
	if (! _level_track_flag)
	{
		start_span_line(0, src._det_ptr->get_mean_sq());
	}
}

void BandDistoUnit::process_post_gain_any(float* buf, long len)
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

// The mean square past which a gain may meet the limit within a block, as
// its level after the block shows it: the levels within the block stood at
// most 1 / hold times higher (and the rise foretold adds _span_reach).
void BandDistoUnit::update_near_ms()
{
	_len_hold = _rms_out.get_hold(ScratchBufArray::MAX_LEN);
	_near_ms = double(_max_rms) * double(_max_rms) * _len_hold;
}

// A new line of the gain from here over len samples, on a level of ms: the
// rise per sample of the level over the span before, if it rose.
void BandDistoUnit::start_span_line(long len, double ms)
{
	_span_rise = (_span_len > 0) ? std::max(ms - _span_ms, 0.0) / double(_span_len) : 0.0;
	_span_reach = _span_rise * double(ScratchBufArray::MAX_LEN) * _len_hold;
	_span_gain = _post_gain;
	_span_len = len;
	_span_ms = ms;
	_span_held_flag = false;
}

// As over a silent output: the unshaped path's end_unshaped_block, or the
// opening that finds the gain shut.
void BandDistoUnit::process_shut_block(long len)
{
	const int row = _path_ptr->use_band_connection(_band)._work;
	float* buf = (*_buf_ptr)[row].data() + _spl_pos;
	const long rest = _buf_ptr->use_span().get_rest(len) - long(_spl_pos);
	if (is_unshaped())
	{
		_xfade_flag = false;
		if (take_span_start())
		{
			_gain_to = _next_gain;
			start_span_line(rest, _in_mean_sq);
		}
		_level_track_flag = false;
	}
	else
	{
		if (take_span_start())
		{
			start_span_line(rest, _rms_out.get_mean_sq());
		}
		if (_type == 0 && _type_old == 0)
		{
			skip_xfade<true, false>(len, rest);
		}
		else if (_type == 1 && _type_old == 1)
		{
			skip_xfade<false, true>(len, rest);
		}
		else
		{
			skip_xfade<true, true>(len, rest);
		}
	}
	_next_gain = 0;
	process_post_gain(buf, len);
	_spl_pos += len;
}

void BandDistoUnit::sleep()
{
	_rms_in.clear_buffers();
	_rms_out.clear_buffers();
	_post_run.clear_buffers();
	keep_in_level();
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
	_level_track_flag = false;
	keep_in_level();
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
