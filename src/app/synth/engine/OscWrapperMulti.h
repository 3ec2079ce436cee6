#pragma once

#include "synth/engine/ChangeMaskBit.h"
#include "synth/engine/OscCompressor.h"
#include "synth/engine/OscWrapperFade.h"
#include "synth/engine/OscWrapperInterface.h"
#include "synth/engine/OscWrapperNorm.h"
#include "synth/engine/OscWrapperSync.h"
#include "synth/params/ParamOscPbkMode.h"
#include "synth/params/ParamOscSyncStyle.h"
#include "synth/params/ParamPhantomAdditive.h"
#include "synth/params/ParamPhantomSyncSpd.h"
#include "synth/params/PhantomTickSet.h"

#include "basic/FixedPoint.h"

#include <cstdint>

class FullJxvParamBase;
namespace mppi
{
class PluginInternal;
}

// One of a voice's two sample oscillators. It keeps the three ways of playing
// (plain, hard sync, crossfading sync) loaded with the same sample and at the
// same pitches, and renders through the one that the playback mode and the
// sync style select. Its eight modulated settings are per-voice copies.
//
// Audio thread only; nothing here allocates.
class OscWrapperMulti
{
public:
	enum PhantomIndex
	{
		PhantomIndex_MASTER_COARSE = 0,
		PhantomIndex_MASTER_FINE,
		PhantomIndex_SLAVE_COARSE,
		PhantomIndex_SLAVE_FINE,
		PhantomIndex_SYNC_POS,
		PhantomIndex_SYNC_SPEED,
		PhantomIndex_LINK_PITCH,
		PhantomIndex_LINK_SPEED,

		PhantomIndex_NBR_ELT
	};

	typedef OscWrapperInterface::SampleData SampleData;
	typedef OscWrapperSync::StepTable StepTable;

	// Highest slave pitch above the sample's own rate, just under 7 octaves.
	static constexpr int64_t SLAVE_PITCH_MAX = 0x6FFFF;

	OscWrapperMulti();
	OscWrapperMulti(OscWrapperMulti const&) = delete;
	OscWrapperMulti& operator=(OscWrapperMulti const&) = delete;
	virtual ~OscWrapperMulti() = default;

	// params: the oscillator's 8 master parameters in PhantomIndex order.
	void init(mppi::PluginInternal& pi, FullJxvParamBase** param_arr);
	void set_sample_freq(float fs);
	void clear_buffers();
	// Restart from silence at the next block (and retrigger).
	void kill_ramps();
	// Restart the read head at the sync start at the next block.
	void reset_sync_pos();
	void note_on(float velo, int note);
	void note_off();
	void set_keyboard_pitch(float pitch);

	// The data stays owned by the caller and must outlive its use here.
	void set_sample_data(SampleData const& data, float sample_freq);
	// Any loaded sample object with use_sample_data() and get_sample_freq().
	template <class O>
	void set_sample_data(O const& obj) { set_sample_data(obj.use_sample_data(), float(obj.get_sample_freq())); }
	void remove_sample_data();
	void set_steptable(StepTable const& table) { _osc_step.set_steptable(table); }

	// late: a silent voice's, whose oscillator in use takes its pitches and
	// speed at catch_up_cur_osc(), before its next note: a key that switches
	// these costs nothing for the voices that do not play.
	void set_playback_mode(ParamOscPbkMode::Mode mode, bool late_flag = false);
	void set_sync_style(ParamOscSyncStyle::Mode style, bool late_flag = false);
	void catch_up_cur_osc()
	{
		if (_cur_osc_late_flag)
		{
			_cur_osc_late_flag = false;
			update_cur_osc();
		}
	}
	void set_loop(bool loop_flag) { _loop_flag = loop_flag; }
	void set_draft_mode(bool draft_flag) { _draft_flag = draft_flag; }
	void set_autogain(double amount) { _autogain.set_autogain(float(amount)); }

	// See PhantomTickSet::set_master_sum.
	void set_master_sum(unsigned int const& sum) { _tick_set.set_master_sum(&sum); }
	// Every copy is looked at in the next tick.
	void wake_phantoms() { _tick_set.wake(); }

	void update_env(PhantomIndex index);
	void update_lfo(PhantomIndex index);

	// Answers whether a sample is loaded; without one out is zeros.
	bool process_block(float out[], long nbr_spl);

	// process_block cut in two, so that the output stages of several voices
	// run side by side: render_block, then the filter of
	// use_autogain().use_dc_filter() on spl_arr scaled by get_scale() into
	// out, then use_autogain().apply_autogain() on out.
	bool render_block(int spl_arr[], float out[], long nbr_spl) { return render_block(spl_arr, out, nbr_spl, nbr_spl, nbr_spl); }
	// The same as a part of a span (SubBlockSpan): the controls move by
	// tick_len first (not at all when it is negative), and the sync position
	// is handed on once the rest of the span is rendered.
	// Inline: the voice renders both oscillators through it in every block,
	// and the call layers cost a short block about as much as the checks.
	[[gnu::always_inline]] bool render_block(int spl_arr[], float out[], long nbr_spl, long tick_len, long rest)
	{
		if (tick_len >= 0 && ! is_resting())
		{
			tick(tick_len);
		}
		if (_sample_ptr == nullptr || _cur_osc_ptr != &_osc_fade)
		{
			return render_block_other(spl_arr, out, nbr_spl, rest, tick_len >= 0);
		}
		// The way most programs play, called directly.
		_osc_fade.process_block_kept(
			spl_arr, nbr_spl, _sample_len,
			[] (basic::FixedPoint pos, int64_t len) { return wrap_pos_outside(pos, len); }
		);
		// Without the virtual call, whose table sits on a line of its own.
		if (advance_sync_pos(nbr_spl, rest))
		{
			_osc_fade.set_sync_pos_direct(_sync_pos);
		}
		add_denormal_step(spl_arr, tick_len >= 0);
		return true;
	}
	OscCompressor& use_autogain() { return _autogain; }

	ParamPhantomBase& use_phantom(int index) { return *_phantom_arr[index]; }
	ParamPhantomBase const& use_phantom(int index) const { return *_phantom_arr[index]; }
	bool has_sample() const { return _sample_ptr != nullptr; }
	SampleData const* get_sample_data() const { return _sample_ptr; }
	int64_t get_sample_len() const { return _sample_len; }
	OscWrapperInterface const& use_cur_osc() const { return *_cur_osc_ptr; }
	OscWrapperSync const& use_osc_step() const { return _osc_step; }
	OscWrapperFade const& use_osc_fade() const { return _osc_fade; }
	OscWrapperNorm const& use_osc_norm() const { return _osc_norm; }
	OscCompressor const& use_autogain() const { return _autogain; }
	int get_sync_style() const { return _sync_style; }
	int get_playback_mode() const { return _pbk_mode; }
	float get_master_pitch() const { return _master_pitch; }
	int64_t get_slave_pitch() const { return _slave_pitch; }
	int64_t get_master_pitch_limit() const { return _master_pitch_limit; }
	basic::FixedPoint get_sync_pos() const { return _sync_pos; }
	basic::FixedPoint get_sync_speed() const { return _sync_speed; }
	basic::FixedPoint get_sync_start() const { return _sync_start; }

private:
	// What the copies' new values call for, a bit each in the change mask.
	enum Change
	{
		Change_PITCH = 0,
		Change_SLAVE,
		Change_SYNC_POS,
		Change_SYNC_SPEED,
		Change_LINK_PITCH,
		Change_LINK_SPEED,

		Change_NBR_ELT
	};

	void update_ref_pitch();
	void update_pitch_transp();
	void update_pbk_transp();
	void update_p2pr();
	void update_sync_spd();
	void update_p2spsl();
	void update_sync_pos_start();
	void update_cur_osc();
	void take_cur_osc(bool late_flag);
	// Inlined: its calls cost more than its checks in every block.
	[[gnu::always_inline]] inline void check_and_fix_slave_pos();
	// The sync position after the block; true where it is to be handed on.
	// Inline, as the render that calls it.
	bool advance_sync_pos(long nbr_spl, long rest)
	{
		const basic::FixedPoint pos = basic::FixedPoint::from_raw(_sync_pos.get_raw() + _sync_speed.get_raw() * nbr_spl);
		_sync_pos = wrap_pos(pos, _sample_len);
		return nbr_spl >= rest;
	}
	template <class F>
	void for_each_restarted(F fnc);
	// tick would do nothing: no restart, no change waiting, the copies at
	// rest. Inline, as the render that skips the call then.
	bool is_resting() const
	{
		return ! _reset_flag && ! _retrig_flag && _change_mask == 0 && _tick_set.is_resting();
	}
	void tick(long nbr_spl);
	void apply_changes(uint32_t changed);
	bool render_block_other(int spl_arr[], float out[], long nbr_spl, long rest, bool span_start_flag);
	// One step of the 16-bit scale keeps the filters out of denormals. Once
	// a span, at its start: a host block that cuts the span adds none.
	static void add_denormal_step(int spl_arr[], bool span_start_flag)
	{
		spl_arr[0] += span_start_flag ? 1 : 0;
	}
	float get_phantom_val(PhantomIndex index) const { return float(_phantom_arr[index]->get_val()); }
	// Inline: every block checks a position that is nearly always inside.
	static basic::FixedPoint wrap_pos(basic::FixedPoint pos, int64_t len)
	{
		const int64_t i = pos.get_int_val();
		return (i < 0 || i >= len) ? wrap_pos_outside(pos, len) : pos;
	}
	static basic::FixedPoint wrap_pos_outside(basic::FixedPoint pos, int64_t len);

	// What every block reads, side by side ahead of the oscillators: the
	// output stage's gains and section on the first cache line, the scalars
	// and the tick set's resting looks, which come first in it, on the next.
	OscCompressor _autogain;
	alignas(64) uint32_t _change_mask = 0;
	bool _reset_flag = false;
	bool _retrig_flag = false;
	SampleData const* _sample_ptr = nullptr;
	int64_t _sample_len = -1;
	OscWrapperInterface* _cur_osc_ptr = nullptr;
	basic::FixedPoint _sync_pos;
	basic::FixedPoint _sync_speed;
	PhantomTickSet _tick_set;

	OscWrapperSync _osc_step;
	OscWrapperFade _osc_fade;
	OscWrapperNorm _osc_norm;
	float _sample_freq = 44100;
	float _sample_freq_spl = 44100;

	ParamPhantomAdditive<50, 1> _master_coarse;
	ParamPhantomAdditive<1, 1> _master_fine;
	ParamPhantomAdditive<50, 1> _slave_coarse;
	ParamPhantomAdditive<1, 1> _slave_fine;
	ParamPhantomAdditive<1, 1> _sync_pos_param;
	ParamPhantomSyncSpd _sync_speed_param;
	ParamPhantomAdditive<1, 1> _link_pitch;
	ParamPhantomAdditive<1, 1> _link_speed;

	ChangeMaskBit _change_bit_arr[PhantomIndex_NBR_ELT];

	int32_t _sync_style = -1;
	bool _loop_flag = false;
	int32_t _pbk_mode = ParamOscPbkMode::Mode_SYNC;
	float _kbd_pitch = 60;
	OscWrapperInterface* _sync_osc_ptr = &_osc_step;
	float _master_pitch = 60;
	float _pitch_link = 0;
	float _slave_transp_factor = 1;
	int64_t _master_pitch_limit = 0;
	int64_t _sample_pitch_offset = 0;
	int64_t _slave_pitch = 0;
	int64_t _master_pitch_fix = 0;
	basic::FixedPoint _sync_start;
	bool _pitch_link_flag = false;
	bool _speed_link_flag = false;
	bool _draft_flag = false;
	// The oscillator in use changed without taking the pitches and speed.
	bool _cur_osc_late_flag = false;
	ParamPhantomBase* _phantom_arr[PhantomIndex_NBR_ELT] = {};
};
