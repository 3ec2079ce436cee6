#include "synth/effects/Effect.h"

#include "dsp/BasicMixing.h"
#include "dsp/KernelIsa.h"
#include "dsp/LevelScan.h"
#include "dsp/SectionChain.h"
#include "jx_lib/ParamMasterVol.h"
#include "mppi/hidden/HPDspMgrInterface.h"
#include "mppi/host/PluginInternal.h"
#include "synth/effects/VuRmsDetector.h"
#include "synth/effects/CpuOpt.h"
#include "synth/effects/MixStage.h"
#include "synth/params/ParamLimiterAmount.h"

#include <algorithm>
#include <cmath>
#include <limits>

Effect::Effect(mppi::PluginInternal& plugin, ScratchBufArray& buf, bool band_input_detection_flag)
:	_buf(buf)
,	_plugin(plugin)
,	_link_stage(plugin)
,	_path_stage(plugin)
{
	for (auto& band : _band_stage_arr)
	{
		band.set_input_detection(band_input_detection_flag);
	}
}

int Effect::init(mppi::ModChannel& chn, mppi::HPDspMgrInterface& hp_mgr)
{
	typedef FullJxvParamBase::ParamSPtr ParamSPtr;
	auto* vol_ptr = new jx_lib::ParamMasterVol;
	ParamSPtr vol_sptr(vol_ptr);
	vol_ptr->mppi::MidiModParam::init(DEFAULT_VOL, 0);
	auto* lim_ptr = new ParamLimiterAmount;
	ParamSPtr lim_sptr(lim_ptr);
	lim_ptr->init(0.0, 0);
	_plugin.register_param(vol_sptr);
	_plugin.register_param(lim_sptr);
	_master_vol_param = vol_ptr;
	_limiter_amount_param = lim_ptr;
	vol_ptr->set_observer(&_vol_change_flag);
	lim_ptr->set_observer(&_limiter_change_flag);

	auto* hidden_ptr = new jx_lib::ParamMasterVol;
	ParamSPtr hidden_sptr(hidden_ptr);
	hidden_ptr->mppi::MidiModParam::init(DEFAULT_VOL, 0);
	hp_mgr.register_param(hidden_sptr);
	_hidden_vol_param = hidden_ptr;
	hidden_ptr->set_observer(&_vol_change_flag);

	BandStage* band_ptr_arr[NBR_BANDS];
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		band_ptr_arr[b] = &_band_stage_arr[b];
	}
	_link_stage.init(band_ptr_arr, NBR_BANDS, chn);
	_link_stage.set_wake_parent(_wake);
	_path_stage.init();
	int ret = 0;
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		ret = std::min(ret, _band_stage_arr[b].init(_plugin, _buf, _link_stage, _path_stage, chn, b));
		_band_stage_arr[b].set_wake_parent(_wake);
	}
	return ret;
}

int Effect::set_sample_freq(float fs)
{
	forget_rest();
	_link_stage.set_sample_freq(fs);
	int ret = 0;
	for (auto& band : _band_stage_arr)
	{
		ret = std::min(ret, band.set_sample_freq(fs));
	}
	_limiter.set_sample_freq(fs);
	_peak_guard.set_sample_freq(fs);
	for (auto& f : _peak_follower_arr)
	{
		f.set_sample_freq(fs);
	}
	return ret;
}

void Effect::tick(long len, bool woken_flag)
{
	_link_stage.tick(int(len));
	_path_stage.update_params(false);
	for (auto& band : _band_stage_arr)
	{
		band.tick(len, woken_flag);
	}
}

template <bool STEREO>
void Effect::process_block(long len)
{
	_buf.count_fx_spl(len);
	if (STEREO && can_rest(len))
	{
		rest(len);
		return;
	}
	if (_buf.is_band_in_owed())
	{
		_mix_ptr->pay_band_in(len);
	}
	forget_rest();
	_rested_flag = false;
	// A change raised from here on shows at the next block.
	const bool woken_flag = _wake.take();
	SubBlockSpan const& span = _buf.use_span();
	if (span.is_fresh())
	{
		tick(span.get_tick_len(len), woken_flag);
	}
	else
	{
		for (auto& band : _band_stage_arr)
		{
			band.begin_part();
		}
		// Owed to the span's next tick, which the bands would otherwise skip.
		if (woken_flag)
		{
			for (auto& band : _band_stage_arr)
			{
				band.forget_idle_ticks();
			}
		}
	}
	// In order: a band may read what an earlier one sent. What a band adds
	// to its input is an earlier band's result, zero while all before slept.
	BandStage::Inputs inputs {};
	inputs._repeat_flag = _buf.is_band_in_repeat();
	inputs._steady_run = _buf.get_band_in_steady();
	inputs._added_zero_flag = true;
	// Voices use the output rows: only without them (silent buses) do they
	// stay as left.
	inputs._rows_zero_flag = STEREO && (inputs._repeat_flag || inputs._steady_run != 0) && len <= _zero_rows_len
		&& _path_stage.get_cnx_cnt() == _zero_rows_cnx;
	LaneRun lanes;
	if (STEREO)
	{
		begin_lanes(len, lanes);
		_nbr_lanes = lanes._nbr;
	}
	int lane = 0;
	const uint32_t same_mask = _buf.get_band_in_same_mask();
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		BandStage& band = _band_stage_arr[b];
		if (STEREO)
		{
			if (lane < lanes._nbr && lanes._band_arr[lane] == b)
			{
				band.end_lane_stereo(len, lanes._dst_arr[lane], lanes._rms_arr[lane], lanes._lvl_arr + lane, lanes._lvl_stride);
				++lane;
			}
			else if (! band.sleep_again_stereo(len, inputs))
			{
				band.process_block_stereo(len, own_inputs(inputs, same_mask, b));
			}
		}
		else
		{
			band.process_block_mono(len, own_inputs(inputs, same_mask, b));
		}
		inputs._added_zero_flag = inputs._added_zero_flag && band.has_slept();
	}
	// Every band slept: the first cleared the output, none added to it.
	const bool zero_flag = inputs._added_zero_flag && ! _band_stage_arr[0].use_stereo_level_unit().is_mixing();
	const bool kept_flag = process_final_vol<STEREO>(len, zero_flag);
	_out_zero_flag = kept_flag && ! _limiter.is_active();
	// The work rows too are all zero: every band slept.
	if (STEREO && _out_zero_flag)
	{
		_zero_rows_len = inputs._rows_zero_flag ? _zero_rows_len : len;
		_zero_rows_cnx = _path_stage.get_cnx_cnt();
	}
	else
	{
		_zero_rows_len = 0;
	}
	float* out_l = _buf.use_buf(ScratchBufArray::Buf_OUT_L);
	if (STEREO)
	{
		_limiter.process_block_stereo(out_l, _buf.use_buf(ScratchBufArray::Buf_OUT_R), len);
		process_signal_analysis_stereo(len, zero_flag);
	}
	else
	{
		_limiter.process_block_mono(out_l, len);
		process_signal_analysis_mono(len, zero_flag);
	}
	// Zeros stay zeros: at rest the guard need not look.
	if (! (_out_zero_flag && _peak_guard.is_resting()))
	{
		if (STEREO)
		{
			_peak_guard.process_block_stereo(out_l, _buf.use_buf(ScratchBufArray::Buf_OUT_R), len);
		}
		else
		{
			_peak_guard.process_block_mono(out_l, len);
		}
	}
	// Only a block whose bands all slept may lead to a rest.
	if (STEREO && zero_flag)
	{
		watch_for_rest(len, zero_flag);
	}
}

// What the next block would redo: zeros out of every stage, the clip flag
// untouched, the peak meters at rest, the guard resting.
void Effect::watch_for_rest(long len, bool zero_flag)
{
	const bool detection_flag = _signal_detection_flag.load(std::memory_order_relaxed);
	if (! (_rest_allowed_flag && zero_flag && _out_zero_flag && _peak_guard.is_resting() && _nbr_lanes == 0
	       && (! detection_flag || (_peak_rest_arr[0] && _peak_rest_arr[1])) && _path_stage.is_idle() && _link_stage.is_idle()))
	{
		return;
	}
	const uint32_t run = _buf.get_band_in_steady();
	if (run == 0)
	{
		return;
	}
	bool any_len_flag = true;
	for (auto const& band : _band_stage_arr)
	{
		if (! band.can_rest(len))
		{
			return;
		}
		any_len_flag = any_len_flag && band.can_rest_at_any_len();
	}
	_rest_len = len;
	_rest_run = run;
	_rest_any_len_flag = any_len_flag;
	_rest_detection_flag = detection_flag;
}

// Bands side by side, none feeding another, each a row of its own: their
// band chains run in lanes, so that their waits on their last samples
// overlap. Each band's block is otherwise its own, in band order.
void Effect::begin_lanes(long len, LaneRun& lanes)
{
	static_assert(NBR_BANDS <= dsp::SectionChain::MAX_LANES);
	lanes._nbr = 0;
	if (! _lanes_allowed_flag || ! dsp::KernelIsa::is_avx2() || len > ScratchBufArray::MAX_LEN)
	{
		return;
	}
	// A sleeping band never takes a lane; one band alone gains nothing.
	int nbr_awake = 0;
	for (auto const& band : _band_stage_arr)
	{
		nbr_awake += band.is_asleep() ? 0 : 1;
	}
	if (nbr_awake < 2)
	{
		return;
	}
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		BandsPathStage::Cnx const& cnx = _path_stage.use_band_connection(b);
		if (cnx._in2 >= 0 || cnx._send != BandsPathStage::NONE)
		{
			return;
		}
	}
	dsp::SectionChain::Lane lane_arr[NBR_BANDS];
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		const int k = lanes._nbr;
		// The first band's result goes to the work row itself: no band
		// before it writes there.
		float* dst = (b == 0) ? nullptr : lanes._buf_arr[k];
		if (_band_stage_arr[b].begin_lane_stereo(len, dst, lane_arr[k]))
		{
			lanes._band_arr[k] = b;
			lanes._dst_arr[k] = lane_arr[k]._dst;
			++lanes._nbr;
		}
	}
	if (lanes._nbr == 1)
	{
		dsp::SectionChain::Lane const& l = lane_arr[0];
		lanes._rms_arr[0] = dsp::SectionChain::process_block(l._dst, l._src, len, *l._first, *l._mid, l._gain, *l._rms, *l._last, lanes._lvl_arr);
		lanes._lvl_stride = 1;
	}
	else if (lanes._nbr > 1)
	{
		dsp::SectionChain::process_lanes(lane_arr, lanes._nbr, len, lanes._rms_arr, lanes._lvl_arr);
		lanes._lvl_stride = dsp::SectionChain::MAX_LANES;
	}
}

void Effect::process_block_stereo(long len)
{
	process_block<true>(len);
}

void Effect::process_block_mono(long len)
{
	process_block<false>(len);
}

void Effect::update_params(bool force)
{
	if (_vol_change_flag.read_and_reset() || force)
	{
		_vol_target = float(_master_vol_param->get_val() * _hidden_vol_param->get_val());
		_vol_step = (_vol_target - _vol_cur) / VOL_FADE_LEN;
	}
	if (_limiter_change_flag.read_and_reset() || force)
	{
		_limiter.set_amount(float(_limiter_amount_param->get_val()));
	}
}

void Effect::init_fade()
{
	// A value that is not a number also fades, and so ends.
	if (! (_vol_cur == _vol_target))
	{
		_vol_fade_cnt = VOL_FADE_LEN;
	}
}

template <bool STEREO>
bool Effect::process_final_vol(long len, bool zero_flag)
{
	float* out_l = _buf.use_buf(ScratchBufArray::Buf_OUT_L);
	float* out_r = _buf.use_buf(ScratchBufArray::Buf_OUT_R);
	long pos = 0;
	bool faded_flag = false;
	while (pos < len)
	{
		const long rest = len - pos;
		if (_vol_fade_cnt == 0)
		{
			save_params();
			update_params(false);
			init_fade();
		}
		if (_vol_fade_cnt == 0)
		{
			// Zeros stay zeros under a gain of 0 or more.
			if (zero_flag && _vol_target >= 0 && _vol_target < std::numeric_limits<float>::infinity())
			{
				return ! faded_flag;
			}
			if (STEREO)
			{
				CpuOpt::scale_2_v(out_l + pos, out_r + pos, rest, _vol_target);
			}
			else
			{
				dsp::BasicMixing::scale_1_v(out_l + pos, rest, _vol_target);
			}
			return false;
		}
		faded_flag = true;
		const long n = long(std::min<int64_t>(rest, _vol_fade_cnt));
		const float step = (_vol_target - _vol_cur) / VOL_FADE_LEN;
		const float g0 = _vol_cur + step * float(VOL_FADE_LEN - _vol_fade_cnt);
		for (long j = 0; j < n; ++j)
		{
			const float g = g0 + float(j) * step;
			out_l[pos + j] *= g;
			if (STEREO)
			{
				out_r[pos + j] *= g;
			}
		}
		_vol_fade_cnt -= n;
		pos += n;
	}
	return false;
}

// Zeros never clip.
void Effect::process_signal_analysis_stereo(long len, bool zero_flag)
{
	const float* out_l = _buf.use_buf(ScratchBufArray::Buf_OUT_L);
	const float* out_r = _buf.use_buf(ScratchBufArray::Buf_OUT_R);
	if (! zero_flag)
	{
		_clip_detector.process_block(out_l, len);
		_clip_detector.process_block(out_r, len);
	}
	if (_signal_detection_flag.load(std::memory_order_relaxed))
	{
		_peak_val_arr[0].store(follow_peak(0, out_l, len, _out_zero_flag), std::memory_order_relaxed);
		_peak_val_arr[1].store(follow_peak(1, out_r, len, _out_zero_flag), std::memory_order_relaxed);
	}
}

void Effect::process_signal_analysis_mono(long len, bool zero_flag)
{
	const float* out = _buf.use_buf(ScratchBufArray::Buf_OUT_L);
	if (! zero_flag)
	{
		_clip_detector.process_block(out, len);
	}
	if (_signal_detection_flag.load(std::memory_order_relaxed))
	{
		const float peak = follow_peak(0, out, len, _out_zero_flag);
		_peak_val_arr[0].store(peak, std::memory_order_relaxed);
		_peak_val_arr[1].store(peak, std::memory_order_relaxed);
	}
}

// As the level meters: below the quiet level on a quiet block the output
// meter rests at zero, and quiet blocks then cost one scan, or none when the
// block is known to be all zero (follow_peak).
float Effect::follow_peak_scan(int chn, const float* buf, long len)
{
	const float quiet_lvl = VuRmsDetector::QUIET_LVL;
	if (_peak_rest_arr[chn] && ! dsp::LevelScan::reaches(buf, len, quiet_lvl))
	{
		return 0;
	}
	dsp::EnvFollowerPeak& follower = _peak_follower_arr[chn];
	const float env = follower.analyse_block(buf, len);
	_peak_rest_arr[chn] = (env < quiet_lvl && ! dsp::LevelScan::reaches(buf, len, quiet_lvl));
	if (_peak_rest_arr[chn])
	{
		follower.clear_buffers();
		return 0;
	}
	return env;
}

void Effect::clear_buffers()
{
	_zero_rows_len = 0;
	forget_rest();
	_peak_guard.clear_buffers();
	_link_stage.clear_buffers();
	for (auto& band : _band_stage_arr)
	{
		band.clear_buffers();
	}
	_vol_fade_cnt = 0;
	_vol_target = 0;
	_vol_cur = 0;
	_vol_step = 0;
	update_params(true);
	// A clear silences every voice: a fade from silence would only change a
	// note that starts within it, which then sounds as it does at any time.
	_vol_cur = _vol_target;
	_vol_step = 0;
}

void Effect::update_time()
{
	forget_rest();
	_link_stage.update_time();
	for (auto& band : _band_stage_arr)
	{
		band.update_time();
	}
	update_params(true);
}

void Effect::set_default_state()
{
	forget_rest();
	_master_vol_param->set_val(DEFAULT_VOL);
	_limiter_amount_param->set_val(0.0);
	_link_stage.set_default_state();
	_path_stage.set_default_state();
	for (auto& band : _band_stage_arr)
	{
		band.set_default_state();
	}
}

void Effect::activate_signal_detection(bool flag)
{
	_signal_detection_flag.store(flag, std::memory_order_relaxed);
	for (auto& band : _band_stage_arr)
	{
		band.activate_rms_detection(flag);
	}
}
