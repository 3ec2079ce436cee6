#pragma once

#include "synth/effects/BandDistoUnit.h"
#include "synth/effects/BandDryWetUnit.h"
#include "synth/effects/BandFilterUnit.h"
#include "synth/effects/BandFinalUnit.h"
#include "synth/effects/BandStereoLevelUnit.h"
#include "synth/effects/BandTapDelayUnit.h"
#include "synth/effects/BandsPathStage.h"
#include "synth/effects/ScratchBufArray.h"

#include "dsp/LevelScan.h"
#include "dsp/SectionChain.h"

#include <cstdint>

class BandsLinkStage;
namespace mppi
{
class ModChannel;
class PluginInternal;
}

// One effect band: tap delay, filter, distortion, dry/wet, stereo level and
// final send, always in this order. Its units register the band's 141
// parameter numbers. A fully dry band skips its delay read, filter and
// distortion but keeps its delay line filled.
// A band whose input has stayed silent longer than its delay reaches and
// whose result stayed silent for SETTLE_SPL more sleeps once no fade or
// change is under way: it keeps filling its delay line, clears its work row
// and forgets its tails (its output meter reads 0). Any sound at its input or
// any change of its settings wakes it for the same sub-block.
// Woken by a change while its input stays silent, a band's delay read,
// filter and distortion hold silence and its distortion's gain stays shut:
// they leave their row as the shut gain leaves it, their settings moving as
// over the block (fades, glides and crossfades go on, each taking new values
// where a block would), until sound comes or the band sleeps again. A ring
// modulator, whose carrier runs on, or a delay that reads further back than
// the silence its ring holds, runs in full.
class BandStage
{
public:
	BandStage() = default;
	virtual ~BandStage() = default;
	BandStage(BandStage const&) = delete;
	BandStage& operator=(BandStage const&) = delete;

	// 0, or -1 when the delay memory cannot be had.
	int init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsLinkStage& link, BandsPathStage& path, mppi::ModChannel& chn, int band);
	// 0, or -1 as init.
	int set_sample_freq(float fs);

	// What the section knows of a band's inputs before the band runs.
	struct Inputs
	{
		// Its own input row holds what it held in the last sub-block.
		bool _repeat_flag;
		// The row it adds to it is all zero: every band before it slept.
		bool _added_zero_flag;
		// Its work row and the output rows hold zeros, as all bands left
		// them in the last sub-block.
		bool _rows_zero_flag;
		// Its own input row holds a silence that repeats cell after cell
		// of the grid (ScratchBufArray::get_band_in_steady), 0 for none.
		uint32_t _steady_run;
	};

	void process_block_stereo(long len, Inputs inputs = Inputs());
	void process_block_mono(long len, Inputs inputs = Inputs());
	// The commonest block of all, inline: asleep, the same input as in the
	// last sub-block or a steady silence its ring holds all round, and its
	// rows still zero. What process_block_stereo would do then; false, with
	// nothing done, for any other case.
	bool sleep_again_stereo(long len, Inputs inputs)
	{
		if (! (_asleep_flag && (inputs._repeat_flag || inputs._steady_run != 0) && inputs._rows_zero_flag && _sleep_allowed_flag))
		{
			return false;
		}
		const bool added_flag = (_path_ptr->use_band_connection(_band)._in2 >= 0);
		const int kind = ! added_flag ? Write_PLAIN : (inputs._added_zero_flag ? Write_ADD_ZERO : Write_OTHER);
		if (kind == Write_OTHER || kind != _last_write || ! can_sleep())
		{
			return false;
		}
		const uint64_t run = make_run(inputs._steady_run, kind);
		if (! (inputs._repeat_flag ? _tap_delay_unit.repeat_input(len, run) : _tap_delay_unit.repeat_run_input(len, run)))
		{
			return false;
		}
		_stereo_level_unit.process_silence(len, true, true);
		_slept_flag = true;
		_slept_again_flag = true;
		_slept_run = run;
		_input_matched_flag = false;
		return true;
	}
	// A stereo block in two halves around a lane run of its band chain
	// (dsp::SectionChain::process_lanes), for a band awake whose delay read,
	// filter and distortion run in one pass over one stretch of ring: first
	// all before the pass, with the pass's rows in lane, its result to dst
	// instead of the work row (null: to the work row, which nothing may then
	// write before the second half). False, with nothing done, for any other
	// band. Bands in lanes must not feed one another.
	bool begin_lane_stereo(long len, float* dst, dsp::SectionChain::Lane& lane);
	// Then, after the run, the rest of the block: dst holds the lane's
	// result (the lane's _dst) and rms its rms.
	void end_lane_stereo(long len, const float* dst, float rms, const float lvl[], long lvl_stride);
	// Whether the last block was slept through.
	bool has_slept() const { return _slept_flag; }
	// A band that slept its last block through on the inline path, its ring
	// steady: a tick now and sleep_again_stereo would change nothing but the
	// ring's position, which rest moves on as they would. For a section at
	// rest (Effect), whose inputs and rows are as they were.
	bool can_rest(long len) const
	{
		return _slept_again_flag && _tap_delay_unit.can_rest(len, _slept_run) && _filter_unit.is_idle() && _disto_unit.is_idle()
			&& _dry_wet_unit.is_idle() && _stereo_level_unit.is_idle();
	}
	// After can_rest: whether the rest may take parts of any length, its
	// ring holding the run of its last block all round.
	bool can_rest_at_any_len() const { return _tap_delay_unit.is_steady_on(_slept_run); }
	// After can_rest: what only a change from outside could undo. Every
	// change of the band's modulated settings also raises the flag that
	// set_wake_parent gave; the filter type's does not.
	bool can_rest_again() const { return _slept_again_flag && ! _filter_unit.is_told(); }
	void rest(long len) { _tap_delay_unit.rest(len); }
	// Before the audio thread ticks: every tick set of the band raises parent
	// after its own wake.
	void set_wake_parent(mppi::ModWakeFlag& parent);
	// woken: the parent was raised since the last tick (or may have been).
	void tick(long len, bool woken_flag = true);
	// Whether the last tick found every tick set of the band idle, unwoken.
	bool has_ticked_idle() const { return _ticked_idle_flag; }
	// The next tick ticks every tick set, as after a wake.
	void forget_idle_ticks() { _tick_sets_idle_flag = false; }
	// On by default; off, every tick ticks every tick set (the same bits).
	void allow_idle_ticks(bool flag) { _idle_ticks_allowed_flag = flag; _tick_sets_idle_flag = false; }
	// A later part of the same span (SubBlockSpan): the rows start over,
	// the controls stay.
	void begin_part();
	void clear_buffers();
	void update_time();
	void set_default_state();
	// Before any processing: whether activate_rms_detection drives the input
	// detector too (it always drives the output detector).
	void set_input_detection(bool flag) { _input_detection_flag = flag; }
	void activate_rms_detection(bool flag);
	float get_rms_val_input() const { return _tap_delay_unit.get_rms_val(); }
	float get_rms_val_output() const { return _dry_wet_unit.get_rms_val(); }
	double get_cur_freq_val() const { return _filter_unit.get_cur_freq_val(); }
	double get_cur_delay_time() const { return _tap_delay_unit.get_cur_delay_time(); }
	mppi::NotifierInterface& use_freq_link_notifier() { return _filter_unit; }
	mppi::NotifierInterface& use_delay_link_notifier() { return _tap_delay_unit; }
	mppi::NotificationFlag& use_freq_link_notification() { return _filter_unit.use_freq_link_notification(); }
	mppi::NotificationFlag& use_delay_link_notification() { return _tap_delay_unit.use_delay_link_notification(); }
	void restore() {}
	bool is_asleep() const { return _asleep_flag; }
	// On by default; off, the band always runs in full.
	void allow_sleep(bool flag);
	// Off by default; on, a band woken out of sleep on silence runs quiet
	// (see the class comment; the same bits while its distortion's gain
	// stays shut and no sound comes). A band already quiet goes on so.
	void allow_quiet_wake(bool flag) { _quiet_wake_allowed_flag = flag; }
	// Whether the last block ran as a band woken on silence (allow_quiet_wake).
	bool has_run_quiet() const { return _ran_quiet_flag; }
	// On by default; off, the tap delay, filter and distortion always run
	// one after the other (the same bits).
	void allow_one_pass(bool flag) { _one_pass_allowed_flag = flag; }
	// Whether the last awake block ran them in one pass.
	bool has_run_in_one_pass() const { return _one_pass_flag; }
	// On by default; off, a sleeping band whose input row was mixed anew
	// always scans it and writes it to its ring (the same bits).
	void allow_input_match(bool flag) { _input_match_allowed_flag = flag; }
	// Whether the last block slept on an input mixed anew that held, bit for
	// bit, what the ring took last.
	bool has_matched_input() const { return _input_matched_flag; }

	BandTapDelayUnit& use_tap_delay_unit() { return _tap_delay_unit; }
	BandFilterUnit& use_filter_unit() { return _filter_unit; }
	BandDistoUnit& use_disto_unit() { return _disto_unit; }
	BandDryWetUnit& use_dry_wet_unit() { return _dry_wet_unit; }
	BandStereoLevelUnit& use_stereo_level_unit() { return _stereo_level_unit; }

private:
	// What a sleeping band's ring took in the last sub-block: its input
	// alone, its input plus a zero row, or anything else.
	enum Write
	{
		Write_OTHER = 0,
		Write_PLAIN,
		Write_ADD_ZERO
	};

	// What the ring's run is told (TapDlyMem::process): the mix stage's run
	// and how the ring took it, or 0.
	static uint64_t make_run(uint32_t steady_run, int kind)
	{
		return (steady_run == 0 || kind == Write_OTHER) ? 0 : (uint64_t(steady_run) << 1) | uint64_t(kind == Write_ADD_ZERO);
	}

	// Below this (-160 dB) a row counts as silent.
	static constexpr float SILENT_LVL = 1e-8f;
	static constexpr long SETTLE_SPL = 4096;

	template <bool STEREO>
	void process_block(long len, Inputs inputs);
	template <bool STEREO>
	void process_block_awake(long len, bool quiet_flag);
	// Whether a band woken on silence may leave its delay read, filter and
	// distortion as the shut gain leaves them (see the class comment).
	bool can_run_quiet(bool in_silent_flag) const
	{
		return _quiet_flag && in_silent_flag && _filter_unit.can_skip() && _disto_unit.is_shut()
			&& _tap_delay_unit.can_skip(double(_buf_ptr->get_fx_spl() - _sound_end_spl));
	}
	void process_quiet(long len);
	void process_delay_filter_disto(long len);
	bool process_one_pass(long len);
	// The filter's part in a one pass: its breed, brought up to date, and
	// that breed's one stage and gain.
	struct OnePassStage
	{
		jx_lib::FilterBreedBiquad* _breed;
		dsp::Biquad* _stage;
		float _gain;
	};
	// False for a filter that cannot run so. Inline: a band in lanes looks
	// in every sub-block.
	bool find_one_pass_stage(OnePassStage& st)
	{
		st._breed = _filter_unit.find_biquad_breed();
		st._gain = 1;
		st._stage = (st._breed == nullptr) ? nullptr : st._breed->use_steady_stage(st._gain);
		return st._stage != nullptr;
	}
	// After the pass: what the units do after their parts.
	void end_one_pass(long len, jx_lib::FilterBreedBiquad& breed, float rms, const float lvl[], long lvl_stride);
	// A NaN counts as sound.
	bool is_row_silent(int row, long len) const
	{
		return ! dsp::LevelScan::reaches((*_buf_ptr)[row].data(), len, SILENT_LVL);
	}
	bool is_input_silent(BandsPathStage::Cnx const& cnx, long len) const
	{
		return _sleep_allowed_flag && is_row_silent(cnx._in, len) && (cnx._in2 < 0 || is_row_silent(cnx._in2, len));
	}
	bool can_sleep() const
	{
		return _tap_delay_unit.can_sleep() && _filter_unit.can_sleep() && _disto_unit.can_sleep()
			&& _dry_wet_unit.can_sleep() && _stereo_level_unit.can_sleep();
	}
	template <bool STEREO>
	bool sleep_on(long len, Inputs inputs);
	void watch_for_sleep(bool in_silent_flag, long len);
	void fall_asleep();
	void wake_up();

	BandTapDelayUnit _tap_delay_unit;
	BandFilterUnit _filter_unit;
	BandDistoUnit _disto_unit;
	BandDryWetUnit _dry_wet_unit;
	BandStereoLevelUnit _stereo_level_unit;
	BandFinalUnit _final_unit;
	// A sleeping band's checks and a band's set-up read these on the final
	// unit's line.
	BandsPathStage* _path_ptr = nullptr;
	int _band = -1;
	int _last_write = Write_OTHER;
	bool _asleep_flag = false;
	bool _sleep_allowed_flag = true;
	bool _quiet_wake_allowed_flag = false;
	// Woken on silence, the band's tails forgotten: it may run quiet
	// (can_run_quiet) until sound comes.
	bool _quiet_flag = false;
	bool _ran_quiet_flag = false;
	bool _slept_flag = false;
	// The last block went by sleep_again_stereo, on the ring's run.
	bool _slept_again_flag = false;
	uint64_t _slept_run = 0;
	bool _input_matched_flag = false;
	bool _one_pass_allowed_flag = true;
	bool _one_pass_flag = false;
	bool _input_match_allowed_flag = true;
	bool _input_detection_flag = true;
	ScratchBufArray* _buf_ptr = nullptr;
	// Between the halves of a block in lanes.
	bool _lane_in_silent_flag = false;
	float* _lane_work_ptr = nullptr;
	jx_lib::FilterBreedBiquad* _lane_breed_ptr = nullptr;
	// Its delay read's filter and its distortion's post filter as designed
	// (dsp::SectionChain::is_symmetric).
	bool _lane_sym_flag = false;
	int64_t _in_silent_spl = 0;
	int64_t _out_silent_spl = 0;
	// Where the last sound at its input ended (ScratchBufArray::get_fx_spl):
	// its ring holds silence from there on, asleep or awake.
	int64_t _sound_end_spl = 0;
	// Every unit's tick set was idle after the last tick.
	bool _tick_sets_idle_flag = false;
	bool _ticked_idle_flag = false;
	bool _idle_ticks_allowed_flag = true;
};
