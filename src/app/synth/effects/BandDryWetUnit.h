#pragma once

#include "mppi/host/NotifiedInterface.h"
#include "synth/effects/BandsPathStage.h"
#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamTickSet.h"
#include "synth/effects/ScratchBufArray.h"
#include "synth/effects/VuRmsDetector.h"

#include <atomic>
#include <cstdint>

namespace mppi
{
class ModChannel;
class PluginInternal;
}

// Blends the band's processed work row with its unprocessed input, fading
// each change over 256 samples, and meters the result (the band's output).
class BandDryWetUnit : public mppi::NotifiedInterface
{
public:
	static constexpr long FADE_LEN = 256;
	static constexpr double DEFAULT_WET = 1.0;

	BandDryWetUnit() = default;
	~BandDryWetUnit() override = default;

	int init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsPathStage& path, mppi::ModChannel& chn, int band);
	void set_sample_freq(float fs);
	void notify(mppi::NotifierInterface& src) override;

	// Inline: most blocks are fully wet, with no fade and no new amount,
	// and then only meter the row.
	void process_block(long len)
	{
		if (_fade_cnt == 0 && _wet == 1 && ! _param_change_flag.load(std::memory_order_relaxed))
		{
			save_params();
			perform_rms_analysis(int(len));
			_spl_pos += int(len);
			return;
		}
		process_block_any(len);
	}
	void process_block_cv(long len, float wet);
	void process_block_vv(long len, float wet, float step);
	// force: reads the settings now and leaves the change flags to the update
	// after the next tick, which reads the ticked values.
	void update_params(bool force);
	// False when the band can be bypassed: no fade and fully dry.
	bool need_band_processing() const { return _fade_cnt > 0 || _wet != 0; }
	// No fade to run nor a new amount to take.
	bool can_sleep() const { return _fade_cnt == 0 && ! _param_change_flag.load(); }
	// The output meter reads 0.
	void sleep() { _vu.clear_buffers(); }
	// A tick would change nothing and the band may sleep on.
	bool is_idle() const { return _tick_set.is_idle() && can_sleep(); }
	void set_wake_parent(mppi::ModWakeFlag& parent) { _tick_set.set_wake_parent(parent); }
	void perform_rms_analysis(int len)
	{
		const int row = _path_ptr->use_band_connection(_band)._work;
		_vu.process(use_row(row, _spl_pos), len);
	}
	// Inline, as the units' other ticks: every band is ticked once a span.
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
	void save_params() { _wet_old = _wet; }
	void init_fade();
	void update_time();
	void restore() {}
	void activate_rms_detection(bool flag) { _vu.activate_rms_detection(flag); }
	float get_rms_val() const { return _vu.get_val(); }

	float get_wet() const { return _wet; }
	int64_t get_fade_cnt() const { return _fade_cnt; }
	FullJxvParam<ParModAdditive<1, 1> >& use_wet_param() { return _wet_param; }

private:
	void process_block_any(long len);
	float* use_row(int row, long pos) { return (*_buf_ptr)[row].data() + pos; }

	FullJxvParam<ParModAdditive<1, 1> > _wet_param;
	// What a tick and a block read share a cache line with the tick set's
	// looks at rest, which come first in it.
	alignas(64) ScratchBufArray* _buf_ptr = nullptr;
	BandsPathStage* _path_ptr = nullptr;
	std::atomic<bool> _param_change_flag { true };
	int _spl_pos = 0;
	float _wet = 0;
	float _wet_old = 0;
	int _band = -1;
	int64_t _fade_cnt = 0;
	ParamTickSet _tick_set;
	VuRmsDetector _vu;
};
