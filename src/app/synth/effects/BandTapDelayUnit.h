#pragma once

#include "dsp/Shelf.h"
#include "mppi/host/NotificationFlag.h"
#include "mppi/host/NotifierInterface.h"
#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamTickSet.h"
#include "synth/effects/ScratchBufArray.h"
#include "synth/effects/BandsPathStage.h"
#include "synth/effects/TapDlyMem.h"

#include <algorithm>
#include <cstdint>

class BandsLinkStage;
namespace mppi
{
class ModChannel;
class PluginInternal;
class TimeUnit;
}

// First unit of an effect band: writes the band's input into a ring of up
// to four seconds and reads it back after the delay time into the band's
// work row, through a 5 Hz high-pass. A new time is reached by a 256-sample
// glide, or, when gliding would read faster than twice real time, by a
// crossfade between an old and a new read head. Audio thread, except init,
// set_sample_freq and the destructor.
//
// Its observer (band 1 only) is the link stage's delay relay.
class BandTapDelayUnit : public mppi::NotifierInterface
{
public:
	typedef ParModDlyTime TimeModModifier;
	static constexpr int GLIDE_LEN = 256;
	static constexpr float MAX_DLY_TIME = 4.0f;
	static constexpr float DC_FREQ = 5.0f;

	enum FadeType
	{
		FadeType_IN = 0,
		FadeType_OUT = 1
	};

	BandTapDelayUnit();
	~BandTapDelayUnit() override = default;

	// 0, or -1 when the ring cannot be allocated (the unit then stays silent).
	int init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsLinkStage& link, BandsPathStage& path, mppi::ModChannel& chn, int band);
	// Reallocates the ring when its length changes. 0, or -1 as init.
	int set_sample_freq(float fs);

	// A steady read of the ring through the DC filter into the work row, for
	// a caller that runs the filter in a loop of its own: one or two stretches
	// of ring (the second empty unless the read wraps).
	struct SteadyRead
	{
		dsp::OnePole* _dc_ptr;
		float* _dst_ptr;
		const float* _src_arr[2];
		long _len_arr[2];
	};

	// take_input(len) then process_read(len).
	void process_block(long len);
	void take_input(long len) { process_input(long(_spl_pos), len); }
	// After take_input: the delay read of the block.
	void process_read(long len);
	// After take_input, the new delay taken as process_read would: true with
	// the block's read when no glide runs; false with nothing else done.
	// Inline: the commonest band reads so in every sub-block.
	bool find_steady_read(long len, SteadyRead& read)
	{
		if (! _interp_flag)
		{
			update_params(false);
		}
		if (_interp_flag || ! _dly_mem.has_buffer())
		{
			return false;
		}
		fill_steady_read(len, read);
		return true;
	}
	// Whether find_steady_read would find the block's read in one stretch
	// of ring, with no new delay to take first: then that read, found with
	// nothing else done (the input may be taken after, as the ring's write
	// position stays until the block's end).
	bool find_plain_steady_read(long len, SteadyRead& read)
	{
		if (_interp_flag || ! _dly_mem.has_buffer() || _dly_change_flag.get_state())
		{
			return false;
		}
		const int64_t r = (_dly_mem.get_write_pos() + _spl_pos - _dly_spl_int) & _dly_mem.get_buf_mask();
		if (r + len > _dly_mem.get_buf_size())
		{
			return false;
		}
		const float* ring = _dly_mem.use_buffer_data();
		read._dc_ptr = &_dc_filter;
		read._dst_ptr = use_work_row(long(_spl_pos));
		read._src_arr[0] = ring + r;
		read._len_arr[0] = len;
		read._src_arr[1] = ring;
		read._len_arr[1] = 0;
		return true;
	}
	// The read find_steady_read answers, without a look at the delay.
	void fill_steady_read(long len, SteadyRead& read)
	{
		const long pos = long(_spl_pos);
		const int64_t size = _dly_mem.get_buf_size();
		const float* ring = _dly_mem.use_buffer_data();
		const int64_t r = (_dly_mem.get_write_pos() + pos - _dly_spl_int) & _dly_mem.get_buf_mask();
		const long n = long(std::min<int64_t>(len, size - r));
		read._dc_ptr = &_dc_filter;
		read._dst_ptr = use_work_row(pos);
		read._src_arr[0] = ring + r;
		read._len_arr[0] = n;
		read._src_arr[1] = ring;
		read._len_arr[1] = len - n;
	}
	// After the caller ran that read.
	void end_steady_read(long len) { _spl_pos += len; }
	// Inline for one input, as most bands have.
	void process_input(long pos, long len)
	{
		BandsPathStage::Cnx const& cnx = _path_ptr->use_band_connection(_band);
		if (cnx._in2 >= 0)
		{
			process_input_added(pos, len);
			return;
		}
		_dly_mem.process((*_buf_ptr)[cnx._in].data() + pos, len);
	}
	void process_input_only(long len);
	// The same for a sleeping band, its input rows already looked up (in2
	// null for one input); run as TapDlyMem::process.
	void process_input_only(const float* in, const float* in2, long len, uint64_t run = 0)
	{
		const long pos = long(_spl_pos);
		if (in2 != nullptr)
		{
			_dly_mem.process(in + pos, in2 + pos, len, run);
		}
		else
		{
			_dly_mem.process(in + pos, len, run);
		}
		_spl_pos += len;
	}
	// Whether in (a sleeping band's single input row) holds the samples the
	// ring took last (TapDlyMem::is_last_write).
	bool is_last_input(const float* in, long len) const { return _dly_mem.is_last_write(in + _spl_pos, len); }
	// A sleeping band's input again as in the last sub-block: the ring
	// counts it (TapDlyMem::repeat). False, with nothing done, when it must
	// be written.
	bool repeat_input(long len, uint64_t run = 0)
	{
		if (! _dly_mem.repeat(len, run))
		{
			return false;
		}
		_spl_pos += len;
		return true;
	}
	// A sleeping band's input of a run that its ring holds all round
	// (TapDlyMem::repeat_run). False, with nothing done, when it must be
	// written.
	bool repeat_run_input(long len, uint64_t run)
	{
		if (! _dly_mem.repeat_run(len, run))
		{
			return false;
		}
		_spl_pos += len;
		return true;
	}
	void process_block_ct(long pos, long len);
	void process_block_vt(long pos, long interp_pos, long len);
	// force: reads the settings now and leaves the change flags to the update
	// after the next tick, which reads the ticked values.
	void update_params(bool force)
	{
		if (force || _dly_change_flag.read_and_reset())
		{
			take_params();
		}
	}
	void compute_delay_val();
	void compute_params_steps();
	void save_params();
	void init_interpolation();
	void tick(long len)
	{
		_tick_set.tick(len);
		tick_idle();
	}
	// The tick while its tick set is idle (is_tick_set_idle), which a tick
	// would leave as it is.
	void tick_idle()
	{
		if (_band == 0 && _dly_change_flag.get_state())
		{
			pass_delay_link();
		}
		begin_part();
	}
	bool is_tick_set_idle() const { return _tick_set.is_idle(); }
	// A later part of the same span (SubBlockSpan): the rows start over,
	// the controls stay.
	void begin_part()
	{
		_dly_mem.process_post();
		_spl_pos = 0;
	}
	void clear_buffers();
	void set_default_state();
	void update_time();
	void restore() {}

	// No glide under way nor a new delay to take.
	bool can_sleep() const { return ! _interp_flag && ! _dly_change_flag.get_state(); }
	// Asleep on a steady ring: a tick would change nothing, and the block
	// only counts the input again (rest).
	bool can_rest(long len, uint64_t run = 0) const { return _tick_set.is_idle() && can_sleep() && _dly_mem.is_steady_for(len, run); }
	// The ring holds the run all round: a rest may take a part of any length.
	bool is_steady_on(uint64_t run) const { return _dly_mem.is_steady_on(run); }
	// The tick or part start and the repeat of a sleeping band's block.
	void rest(long len) { _dly_mem.repeat_steady(len); }
	void set_wake_parent(mppi::ModWakeFlag& parent) { _tick_set.set_wake_parent(parent); }
	// Samples back the reads reach, glide included.
	double get_reach() const { return std::max(_dly_spl, _dly_spl_old) + 2 * GLIDE_LEN; }
	// Whether the reads of a block, and of a new delay waiting, reach no
	// further back than silent_spl samples of the ring (what skip_read
	// needs).
	bool can_skip(double silent_spl) const
	{
		const double reach = _dly_change_flag.get_state() ? std::max(get_reach(), find_dly_spl() + 2 * GLIDE_LEN) : get_reach();
		return reach + double(ScratchBufArray::MAX_LEN) <= silent_spl;
	}
	// After take_input: what process_read does but the sound, for a band
	// whose ring holds silence as far back as the reads reach (can_skip)
	// and whose filter holds none: a glide and a new delay go on as over a
	// block.
	void skip_read(long len);
	// Forgets the DC filter's tail; the ring keeps being written.
	void sleep() { _dc_filter.clear_buffers(); }

	// Seconds, at the current tempo.
	double get_cur_delay_time() const;
	mppi::NotificationFlag& use_delay_link_notification() { return _dly_change_flag; }
	void activate_rms_detection(bool flag) { _dly_mem.activate_rms_detection(flag); }
	float get_rms_val() const { return _dly_mem.get_rms_val(); }

	FullJxvParam<TimeModModifier>& use_dly_param() { return _dly_param; }
	TapDlyMem const& use_dly_mem() const { return _dly_mem; }
	// The filter a steady read runs through (SteadyRead::_dc_ptr).
	dsp::OnePole const& use_dc_filter() const { return _dc_filter; }
	double get_dly_spl() const { return _dly_spl; }
	bool is_gliding() const { return _interp_flag; }
	int64_t get_interp_pos() const { return _interp_pos; }
	// The longest delay the ring can serve, glide included.
	double get_max_dly_spl() const;

	static void build_xfade_arr();
	static float _xfade_arr[GLIDE_LEN];

private:
	// Band 1's new delay, to the bands linked to it.
	void pass_delay_link();
	static void subprocess_block_vt_cv(float* out, const float* buf, long len, int64_t mask, int64_t idx, uint32_t frac, int64_t step_int, uint32_t step_frac);
	static void process_block_vt_xfade(float* out, const float* buf, long len, int64_t mask, int64_t idx, uint32_t frac, int64_t step_int, uint32_t step_frac, long xfade_pos, FadeType fade, bool mix);
	// Reader state for a head at position x (samples) moving at speed s.
	static void split_pos(double x, int64_t mask, int64_t& idx, uint32_t& frac);
	static void split_speed(double s, int64_t& step_int, uint32_t& step_frac);
	float* use_work_row(long pos)
	{
		return (*_buf_ptr)[_path_ptr->use_band_connection(_band)._work].data() + pos;
	}
	// The new delay, after a change.
	void take_params();
	// The delay the settings ask for, in samples.
	double find_dly_spl() const;
	// Input plus the added input.
	void process_input_added(long pos, long len);

	static bool _xfade_built_flag;

	mppi::TimeUnit* _time_unit_ptr = nullptr;
	FullJxvParam<TimeModModifier> _dly_param;
	// What a tick and a block read share a cache line with the tick set's
	// looks at rest, which come first in it.
	// A sleeping band's look at the glide is on it too.
	alignas(64) mppi::NotificationFlag _dly_change_flag;
	int _band = -1;
	bool _interp_flag = false;
	int64_t _spl_pos = 0;
	ScratchBufArray* _buf_ptr = nullptr;
	BandsPathStage* _path_ptr = nullptr;
	ParamTickSet _tick_set;
	BandsLinkStage* _link_ptr = nullptr;
	TapDlyMem _dly_mem;
	// _dly_spl rounded, for the steady read, beside the filter it reads through.
	int _dly_spl_int = 0;
	float _sample_freq = 0;
	dsp::Shelf _dc_filter;
	double _dly_spl = 0;
	double _dly_spl_old = 0;
	double _dly_step = 0;
	double _dly_step_old = 0;
	int64_t _interp_pos = 0;
};
