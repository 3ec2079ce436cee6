#pragma once

#include "mppi/host/NotifiedInterface.h"
#include "synth/effects/BandsPathStage.h"
#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamTickSet.h"
#include "synth/effects/CpuOpt.h"
#include "synth/effects/ScratchBufArray.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace mppi
{
class ModChannel;
class PluginInternal;
}

// Pans the band's work row into the stereo output with its gain: band 1
// writes the output rows, the others add to them. Level changes fade over
// 256 samples. Linear pan law: left = gain (1 - pan), right = gain (1 + pan).
class BandStereoLevelUnit : public mppi::NotifiedInterface
{
public:
	static constexpr long FADE_LEN = 256;

	// Left and right gains.
	struct StLevel
	{
		float _l;
		float _r;
		bool operator!=(StLevel const& other) const { return _l != other._l || _r != other._r; }
	};

	static const double _vol_arr[4];
	static const double _pan_arr[4];

	BandStereoLevelUnit() = default;
	~BandStereoLevelUnit() override = default;

	int init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsPathStage& path, mppi::ModChannel& chn, int band);
	void set_sample_freq(float fs);
	void notify(mppi::NotifierInterface& src) override;

	// Inline: most blocks run no fade and take no new level.
	void process_block_stereo(long len)
	{
		if (_fade_cnt == 0 && ! _param_change_flag.load(std::memory_order_relaxed))
		{
			save_params();
			if (! (_level != _level_old))
			{
				ScratchBufArray& buf = *_buf_ptr;
				float* l = buf.use_buf(ScratchBufArray::Buf_OUT_L) + _spl_pos;
				float* r = buf.use_buf(ScratchBufArray::Buf_OUT_R) + _spl_pos;
				const float* in = buf[_path_ptr->use_band_connection(_band)._work].data() + _spl_pos;
				(_mix_flag ? CpuOpt::mix_spread_1_2_v : CpuOpt::copy_spread_1_2_v)(l, r, in, len, _level._l, _level._r);
				_spl_pos += int(len);
				return;
			}
		}
		process_block_stereo_any(len);
	}
	void process_block_mono(long len);
	static void process_block_stereo_cv(float** out, const float* in, long len, bool mix, StLevel const& level);
	static void process_block_stereo_vv(float** out, const float* in, long len, bool mix, StLevel const& start, StLevel const& step);
	static void process_block_mono_cv(float* out, const float* in, long len, bool mix, float gain);
	static void process_block_mono_vv(float* out, const float* in, long len, bool mix, float gain, float step);
	// force: reads the settings now and leaves the change flags to the update
	// after the next tick, which reads the ticked values.
	void update_params(bool force);
	void tick(long len)
	{
		begin_part();
		_tick_set.tick(len);
	}
	// The tick while its tick set is idle (is_tick_set_idle).
	void tick_idle() { begin_part(); }
	bool is_tick_set_idle() const { return _tick_set.is_idle(); }
	// A later part of the same span (SubBlockSpan): the rows start over,
	// the controls stay.
	void begin_part() { _spl_pos = 0; }
	void clear_buffers();
	void set_default_state();
	void save_params()
	{
		_vol_old = _vol;
		_pan_old = _pan;
		_level_old = _level;
	}
	void init_fade();
	void update_time();
	void restore() {}

	// No fade to run nor a new level to take.
	bool can_sleep() const { return _fade_cnt == 0 && ! _param_change_flag.load(); }
	// A tick would change nothing and the band may sleep on.
	bool is_idle() const { return _tick_set.is_idle() && can_sleep(); }
	void set_wake_parent(mppi::ModWakeFlag& parent) { _tick_set.set_wake_parent(parent); }
	// For a silent band: the first band, which writes the outputs instead of
	// adding to them, clears them, unless they are zero already.
	void process_silence(long len, bool stereo_flag, bool zero_flag)
	{
		if (! _mix_flag && ! zero_flag)
		{
			ScratchBufArray& buf = *_buf_ptr;
			float* l = buf.use_buf(ScratchBufArray::Buf_OUT_L) + _spl_pos;
			std::fill(l, l + len, 0.0f);
			if (stereo_flag)
			{
				float* r = buf.use_buf(ScratchBufArray::Buf_OUT_R) + _spl_pos;
				std::fill(r, r + len, 0.0f);
			}
		}
		_spl_pos += int(len);
	}

	StLevel get_level() const { return _level; }
	int64_t get_fade_cnt() const { return _fade_cnt; }
	bool is_mixing() const { return _mix_flag; }
	FullJxvParam<ParModAdditiveNorm<1, 2> >& use_vol_param() { return _vol_param; }
	FullJxvParam<ParModAdditive<2, 1> >& use_pan_param() { return _pan_param; }

private:
	template <bool STEREO>
	void process_block(long len);
	void process_block_stereo_any(long len);

	FullJxvParam<ParModAdditiveNorm<1, 2> > _vol_param;
	FullJxvParam<ParModAdditive<2, 1> > _pan_param;
	// What a tick and a block read share a cache line with the tick set's
	// looks at rest, which come first in it; what a new level or a fade
	// reads follows.
	alignas(64) ScratchBufArray* _buf_ptr = nullptr;
	BandsPathStage* _path_ptr = nullptr;
	int64_t _fade_cnt = FADE_LEN;
	StLevel _level = { 0, 0 };
	int _spl_pos = 0;
	int _band = -1;
	std::atomic<bool> _param_change_flag { false };
	bool _mix_flag = false;
	ParamTickSet _tick_set;
	float _vol = 0;
	float _vol_old = 0;
	float _pan = 0;
	float _pan_old = 0;
	StLevel _level_old = { 0, 0 };
	StLevel _level_step = { 0, 0 };
};
