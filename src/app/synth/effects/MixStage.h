#pragma once

#include "mppi/host/NotificationFlag.h"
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

// Routes the four voice buses ("Bus1", "Bus2", "Sub", "RM", scratch rows 3
// to 6) into the four band inputs (rows 7 to 10) through a 4 x 4 matrix of
// modulated gains; every change of the matrix fades over 64 samples. Meters
// the buses for the editor. Reports when "Sub" and "RM" reach no band, so
// the synth core can skip them. Audio thread, except construction, init and
// set_sample_freq.
class MixStage
{
public:
	static constexpr int NBR_BUSES = 4;
	static constexpr int NBR_BANDS = 4;
	static constexpr int FADE_LEN = 64;
	static constexpr double DEFAULT_GAIN = 0.25;
	// Below this sum the "Sub" and "RM" rows carry nothing.
	static constexpr float SUB_ACTIVITY_MIN = 0.0001f;

	MixStage(mppi::PluginInternal& plugin, ScratchBufArray& buf);
	virtual ~MixStage() = default;
	MixStage(MixStage const&) = delete;
	MixStage& operator=(MixStage const&) = delete;

	// Registers the 16 gains, bus-major, 14 numbers each (406 to 629 with
	// the DSP root's numbering).
	int init(mppi::ModChannel& chn);
	void set_sample_freq(float fs);

	// Before the synth core renders.
	void process_block_pre(long len);
	bool is_using_sub() const { return _use_sub_flag; }
	// Whether anything reads the "RM" row this block: a gain of its row
	// that is not 0 (before or after a fade) or the meters. Without it the
	// voices need not make the row.
	bool is_using_rm() const
	{
		return (_use_sub_flag && _use_rm_flag) || ! _vu_zero_flag || _detection_flag.load(std::memory_order_relaxed);
	}
	// Before process_block: the buses hold only the offsets of a block
	// without voices (SynthCore::are_buses_silent).
	void set_buses_silent(bool flag) { _buses_silent_flag = flag; }
	// After: meters, mixing, anti-denormal offsets, which keep their places
	// in the span's stretch. Silent buses at steady gains mix into what the
	// band inputs already hold from the last such sub-block of the same
	// length and place: those rows are left as they are, and marked so
	// (ScratchBufArray::is_band_in_repeat). Inline: most silent blocks
	// repeat, their meters off and at 0.
	void process_block(long len)
	{
		SubBlockSpan const& span = _buf.use_span();
		const long place = span.get_place(len);
		if (_buses_silent_flag && ! _morph_flag && _vu_zero_flag && ! _detection_flag.load(std::memory_order_relaxed))
		{
			// The same place lies in a whole cell or not alike: a run goes
			// on, and so does one whose next part lies in a whole cell.
			const bool repeat_flag = (len == _silent_len && place == _silent_place);
			if (repeat_flag || (_steady_run != 0 && span.is_in_whole_cell(len)))
			{
				// Rows left as they were repeat for every band; owed ones
				// forget which came from no bus when paid.
				_buf.set_band_in_repeat(repeat_flag);
				_buf.set_band_in_owed(! repeat_flag);
				return;
			}
		}
		process_block_any(len, place);
	}
	// In a run of steady silence the band inputs of a block at another
	// place or length are owed (ScratchBufArray::is_band_in_owed): mixed
	// here, for the block the rows are for, when a reader needs them.
	void pay_band_in(long len);
	// No band input is known to hold what the last block mixed from no bus.
	void forget_none()
	{
		_buf.set_band_in_same_mask(0);
		_none_len = -1;
	}
	// On by default; off, the band inputs are always mixed anew.
	void allow_repeat(bool flag);
	// The last block left the band inputs as they were: the same again, or
	// owed to a section that rested.
	bool is_repeating() const { return _buf.is_band_in_repeat() || _buf.is_band_in_owed(); }
	// From sample ofs of the rows, len samples: the gains held, or the
	// fade going on by len samples.
	void process_block_cv(long ofs, long len);
	// After the gains held, from sample 0: which band inputs no bus feeds,
	// as mixed in the last block too (last_len its length, -1 for none).
	void note_none(long len, long place, long last_len);
	void process_block_vv(long ofs, long len);
	// again: the buses hold what they held in the last block.
	void process_detection(long len, bool again_flag);
	// force: reads the settings now and leaves the change flags to the update
	// after the next tick, which reads the ticked values.
	void update_params(bool force);
	void compute_params_steps();
	bool check_sub_activity() const;
	bool check_rm_activity() const;
	void update_activity();
	void save_params();
	void init_morphing();
	void tick(int len);
	void update_time();
	void clear_buffers();
	void set_default_state();
	void restore() {}

	static double get_default_vol(int bus, int band);

	// Editor side.
	void activate_rms_detection(bool flag);
	float get_rms_val_input(int bus) const { return _vu_arr[bus].get_val(); }

	double get_gain(int bus, int band) const { return _gain_arr[bus * NBR_BANDS + band]; }
	bool is_fading() const { return _morph_flag; }
	FullJxvParam<ParModAdditive<1, 2> >& use_gain_param(int bus, int band) { return _gain_param[bus][band]; }

private:
	typedef FullJxvParam<ParModAdditive<1, 2> > GainParam;
	float* bus_row(int bus) { return _bus_buf_ptr_arr[bus]; }
	// The band inputs and the buses, from sample ofs of their rows.
	void point_rows(float* (&out) [NBR_BANDS], const float* (&in) [NBR_BUSES], long ofs) const;
	void process_block_any(long len, long place);
	// After the gains change: whether each band takes at most one bus.
	void find_sel_buses();
	void add_offsets(long len, SubBlockSpan const& span);

	// A block from silent buses reads the first two lines, and the meters.
	mppi::PluginInternal& _plugin;
	ScratchBufArray& _buf;
	mppi::NotificationFlag _param_change_flag;
	// Length of the last sub-block mixed from silent buses at steady gains,
	// whose result the band inputs still hold, and where it lay in its
	// stretch of the span (SubBlockSpan); -1 when they hold another.
	long _silent_len = -1;
	long _silent_place = -1;
	// The run of parts in whole cells from silent buses at steady gains
	// (ScratchBufArray::get_band_in_steady), 0 while none goes on.
	uint32_t _steady_run = 0;
	uint32_t _steady_run_cnt = 0;
	bool _morph_flag = false;
	bool _use_sub_flag = true;
	bool _use_rm_flag = true;
	bool _buses_silent_flag = false;
	bool _repeat_allowed_flag = true;
	float _sub_step_sum = 0;
	int64_t _morph_pos = 0;
	float* _bus_buf_ptr_arr[NBR_BUSES] = {};
	// The gains, row by row; its looks at rest come first in it.
	ParamTickSet _tick_set;
	float* _band_buf_ptr_arr[NBR_BANDS] = {};
	GainParam _gain_param[NBR_BUSES][NBR_BANDS];
	double _gain_arr[NBR_BUSES * NBR_BANDS] = {};
	double _gain_old_arr[NBR_BUSES * NBR_BANDS] = {};
	double _gain_step_arr[NBR_BUSES * NBR_BANDS] = {};
	// While no band takes two buses (_sel_flag): the bus each band takes,
	// -1 for none.
	int8_t _sel_bus_arr[NBR_BANDS] = {};
	// The bands that take no bus, bit k for band k.
	uint32_t _sel_none_mask = 0;
	float _sel_gain_arr[NBR_BANDS] = {};
	bool _sel_flag = false;
	// The band inputs the last block mixed from no bus, by the selection
	// alone, and that block's length and place (-1: none such).
	uint32_t _none_mask = 0;
	long _none_len = -1;
	long _none_place = -1;
	VuRmsDetector _vu_arr[NBR_BUSES];
	// The meters' switch, as last given to them all. Off, once a block has
	// left them all at 0, the next ones leave them so without a look.
	std::atomic<bool> _detection_flag { false };
	bool _vu_zero_flag = false;
};
