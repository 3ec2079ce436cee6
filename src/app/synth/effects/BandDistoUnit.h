#pragma once

#include "dsp/BiquadDbl.h"
#include "dsp/Filter2p.h"
#include "dsp/RmsDetector.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/modulation/take_flag.h"
#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamTickSet.h"
#include "synth/effects/ScratchBufArray.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

class BandsPathStage;
namespace mppi
{
class ModChannel;
class PluginInternal;
}

// The band's waveshaper: an arctangent saturation ("Odrv") and a sine
// wave-folder ("Pnch") blended by the type and driven by the level, then a
// 10 Hz high-pass and an automatic gain that ties the output's loudness to
// the input's, its rms held under a limit at every sample. A change of type
// or level crossfades old and new shaping over one sub-block.
class BandDistoUnit : public mppi::NotifiedInterface
{
public:
	// (2/pi) atan(pi t / 2).
	class BoostFnc
	{
	public:
		double operator()(double t) const;
	};
	// One period of a sine, called with the cycle fraction.
	class PunchFnc
	{
	public:
		double operator()(double frac) const;
	};

	static constexpr float INERTIA_TIME = 0.05f;
	static constexpr float RMS_TIME = 0.05f;
	static constexpr float MAX_RMS = 2.0f;

	BandDistoUnit();
	~BandDistoUnit() override = default;

	int init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsPathStage& path, mppi::ModChannel& chn, int band);
	void set_sample_freq(float fs);
	// mppi::NotifiedInterface: a parameter changed. Any thread.
	void notify(mppi::NotifierInterface& src) override;

	void process_block(long len);
	// The block shapes nothing: the level stays under the threshold, and
	// process_block runs the input detector and the high-pass alone.
	bool is_unshaped() const
	{
		const float thr = get_disto_threshold();
		return _level <= thr && _level_old <= thr;
	}
	dsp::RmsDetector& use_rms_in() { return _rms_in; }
	dsp::BiquadDbl& use_post_run() { return _post_run; }
	dsp::BiquadDbl const& use_post_run() const { return _post_run; }
	// After a caller ran an unshaped block through the detector and the
	// high-pass (BiquadDbl::process_block_after_rms, answering rms): the
	// rest of process_block.
	// lvl: what the detector took at each sample, every lvl_stride floats.
	void end_unshaped_block(long len, float rms, const float lvl[], long lvl_stride);
	// A row for a caller's lvl, of ScratchBufArray::MAX_LEN samples.
	float* use_level_row() { return _lvl_row; }
	// rest: samples to the end of the span the crossfade runs over
	// (SubBlockSpan), len when the block is the whole span.
	void process_disto(float* buf, long len, long rest);
	void process_disto(float* buf, long len) { process_disto(buf, len, len); }
	void process_disto_overdrive(float* buf, long len, long rest);
	void process_disto_puncher(float* buf, long len, long rest);
	void process_disto_mix(float* buf, long len, long rest);
	// Inline: a steady gain of 1, the commonest, leaves the row as it is.
	void process_post_gain(float* buf, long len)
	{
		if (! (_post_gain == 1 && _post_gain_old == 1))
		{
			process_post_gain_any(buf, len);
		}
	}
	void process_post_gain_any(float* buf, long len);
	void update(long len);
	void tick(long len)
	{
		begin_part();
		_span_start_flag = true;
		save_old();
		_tick_set.tick(len);
		take_told(len);
	}
	// The tick while its tick set is idle (is_tick_set_idle).
	void tick_idle(long len)
	{
		begin_part();
		_span_start_flag = true;
		save_old();
		take_told(len);
	}
	bool is_tick_set_idle() const { return _tick_set.is_idle(); }
	void take_told(long len)
	{
		if (mppi::take_flag(_param_change_flag))
		{
			take_params(len);
		}
	}
	// A later part of the same span (SubBlockSpan): the rows start over,
	// the controls stay.
	void begin_part() { _spl_pos = 0; }
	void save_old()
	{
		_type_old = _type;
		_level_old = _level;
		_odrv_gain_old = _odrv_gain;
		_pnch_gain_old = _pnch_gain;
	}
	void clear_buffers();
	void set_default_state();
	void update_time();
	void restore() {}

	// No crossfade to run and the automatic gain closed on a silent input.
	bool can_sleep() const { return ! _xfade_flag && _post_gain == 0 && _post_gain_old == 0; }
	// Forgets the detectors' and the high-pass's tails.
	void sleep();
	// The gain is shut and follows no level: a silent input keeps it so.
	bool is_shut() const { return _post_gain == 0 && _post_gain_old == 0 && ! _track_flag && ! _level_track_flag; }
	// What process_block does to a silent input while the gain stays shut
	// (is_shut), without the shaping, the high-pass or the detectors: the
	// row the shut gain leaves, a crossfade of shaping going on. For a band
	// whose tails were forgotten.
	void process_shut_block(long len);
	// A tick would change nothing: the old values are the present ones.
	bool is_idle() const
	{
		return _tick_set.is_idle() && ! _param_change_flag.load(std::memory_order_relaxed) && _span_start_flag
			&& _type_old == _type && _level_old == _level && _odrv_gain_old == _odrv_gain && _pnch_gain_old == _pnch_gain;
	}
	void set_wake_parent(mppi::ModWakeFlag& parent) { _tick_set.set_wake_parent(parent); }
	// Off, an opening below the gain's threshold runs sample by sample as
	// any other.
	void allow_shut_opening(bool flag) { _shut_opening_allowed_flag = flag; }

	static float get_disto_threshold() { return 0.005f; }
	// The shapers as tabulated.
	static float boost(float t);
	static float punch(float t);

	float get_post_gain() const { return _post_gain; }
	bool is_crossfading() const { return _xfade_flag; }
	float get_level() const { return _level; }
	float get_type() const { return _type; }
	FullJxvParam<ParModAdditive<1, 1> >& use_level_param() { return _level_param; }
	FullJxvParam<ParModAdditive<1, 1> >& use_type_param() { return _type_param; }
	FullJxvParam<ParModAdditive<1, 1> >& use_density_param() { return _density_param; }

private:
	// The new settings, after a change.
	void take_params(long len);
	// One shaper term: weight, and its change per sample during a crossfade.
	struct Term
	{
		float _w;
		float _dw;
	};
	template <bool ODRV, bool PNCH>
	void shape(float* buf, long len, long rest);
	// The crossfade's weights after len samples, as shape leaves them.
	template <bool ODRV, bool PNCH>
	void skip_xfade(long len, long rest);
	// Where a detector's levels over a block come from: its input, a sample
	// every _stride floats, and its state before the block.
	struct LevelSrc
	{
		dsp::RmsDetector const* _det_ptr;
		const float* _in_ptr;
		long _stride;
		double _last_sq;
		double _mean_sq;
	};
	// The automatic gain from the input's and output's rms, applied; src
	// gives the output's levels at each sample.
	void finish_block(float* buf, long len, long rest, float a, float b, LevelSrc const& src);
	bool process_limited_gain(float* buf, long len, long rest, LevelSrc const& src);
	bool is_near_limit(dsp::RmsDetector const& det) const
	{
		return _span_held_flag || double(_gain_to) * double(_gain_to) * (det.get_mean_sq() + _span_reach) > _near_ms;
	}
	void update_near_ms();
	void start_span_line(long len, double ms);
	void keep_in_level()
	{
		_in_last_sq = _rms_in.get_last_sq();
		_in_mean_sq = _rms_in.get_mean_sq();
	}
	void process_opening(float* buf, long len, long rest);
	// Whether the output's level at each sample of buf keeps the gain shut
	// (the detector does not move).
	bool is_shut_block(const float* buf, long len) const;
	static bool is_shut_level(float b) { return std::fabs(b) < 1e-9f; }
	void process_level_opening(float* buf, long len, long rest, LevelSrc const& src);
	// The gain that brings the output's rms b to the input's a.
	float target_gain(float a, float b) const;
	bool take_span_start()
	{
		const bool flag = _span_start_flag;
		_span_start_flag = false;
		return flag;
	}

	FullJxvParam<ParModAdditive<1, 1> > _level_param;
	FullJxvParam<ParModAdditive<1, 1> > _type_param;
	FullJxvParam<ParModAdditive<1, 1> > _density_param;
	// What a tick reads and writes shares a cache line with the tick set's
	// looks at rest, which come first in it. What an unshaped block reads
	// besides follows the set, the level detector and the high-pass on the
	// next two lines.
	alignas(64) std::atomic<bool> _param_change_flag { false };
	// The sub-block after a change of type or level crossfades.
	bool _xfade_flag = false;
	float _type = 0;
	float _level = 0;
	float _odrv_gain = 0.25f;
	float _pnch_gain = 0.25f;
	float _type_old = 0;
	float _level_old = 0;
	float _odrv_gain_old = 0.25f;
	float _pnch_gain_old = 0.25f;
	int64_t _spl_pos = 0;
	ParamTickSet _tick_set;
	ScratchBufArray* _buf_ptr = nullptr;
	BandsPathStage* _path_ptr = nullptr;
	int _band = -1;
	float _max_rms = MAX_RMS;
	float _density = 0;
	float _post_gain = 1.0f;
	float _post_gain_old = 1.0f;
	// Where the gain heads over the current span, and what the levels ask
	// for the next one.
	float _gain_to = 1.0f;
	float _next_gain = 1.0f;
	// The gain where the span's line starts, the samples the line runs
	// over, and whether the limit held the gain within the span.
	float _span_gain = 0;
	long _span_len = 0;
	bool _span_held_flag = false;
	// The output's mean square where the line started, its rise per sample
	// over the span before, and what that rise may add within a block, as
	// the level after it shows it (update_near_ms).
	double _span_ms = 0;
	double _span_rise = 0;
	double _span_reach = 0;
	// The gain left silence in this span and follows the levels to its end.
	bool _track_flag = false;
	// The same for an unshaped band, its gain from the levels alone.
	bool _level_track_flag = false;
	// Blocks that shaped nothing ran since the output's detector took one.
	bool _out_level_stale_flag = false;
	// The input detector's state after the last block, and the mean square
	// near the limit (update_near_ms).
	double _in_last_sq = 0;
	double _in_mean_sq = 0;
	double _near_ms = 0;
	double _len_hold = 1;
	bool _span_start_flag = true;
	bool _shut_opening_allowed_flag = true;
	alignas(64) dsp::RmsDetector _rms_in;
	dsp::BiquadDbl _post_run;
	dsp::RmsDetector _rms_out;
	// Designed in single precision, run in double: see BiquadDbl.
	dsp::Filter2p _post_filter;
	float _type_step = 0;
	float _odrv_weight = 4.0f;
	float _odrv_weight_old = 4.0f;
	float _odrv_weight_old_step = 0;
	float _odrv_weight_new = 0;
	float _odrv_weight_new_step = 0;
	float _pnch_weight = 4.0f;
	float _pnch_weight_old = 4.0f;
	float _pnch_weight_old_step = 0;
	float _pnch_weight_new = 0;
	float _pnch_weight_new_step = 0;
	alignas(32) float _lvl_row[ScratchBufArray::MAX_LEN];
};
