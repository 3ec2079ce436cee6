/*
 * Renders one voice: two sample oscillators, a sub and noise go through two filters of one design,
 * then an envelope and a gain, and are added to shared buses. A note starts at once or waits in
 * _next_note while the old sound fades; process_block runs that fade and the start after it.
 * Controls move once per span, and the audio ramps from the values left by the last block to this
 * block's end values, which end_amp then takes over. The static lane functions do the same work
 * for a group of voices. Filter histories may lie in the core's lanes, so they are taken back
 * before the voice uses its own filters.
 */
#include "synth/engine/Voice.h"

#include "synth/effects/CpuOpt.h"
#include "synth/engine/SynthCore.h"
#include "synth/effects/SubBlockSpan.h"
#include "synth/engine/SynthGroup.h"

#include "dsp/DcBiquad2ch.h"
#include "dsp/VoiceBusMix.h"
#include "mppi/host/PluginInternal.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{

// Indexed by ParamFilterType::Mode, so the order of the entries must follow that enum.
const dsp::Filter2p::Type Voice_map_filter_type[ParamFilterType::Mode_NBR_ELT] = {
	dsp::Filter2p::Type_LOW_PASS,
	dsp::Filter2p::Type_HIGH_PASS,
	dsp::Filter2p::Type_BAND_PASS
};

// Where a ramp from a to b stands after nbr_spl of the rest samples left to it, each of the four
// gains on its own.
dsp::StereoLevel voice_ramp_level(dsp::StereoLevel const& a, dsp::StereoLevel const& b, long nbr_spl, long rest)
{
	return dsp::StereoLevel {
		SubBlockSpan::ramp_to(a._l2l, b._l2l, nbr_spl, rest), SubBlockSpan::ramp_to(a._l2r, b._l2r, nbr_spl, rest),
		SubBlockSpan::ramp_to(a._r2l, b._r2l, nbr_spl, rest), SubBlockSpan::ramp_to(a._r2r, b._r2r, nbr_spl, rest)
	};
}

dsp::Filter2p::Type map_filter_type(ParamFilterType::Mode mode)
{
	// The clamp keeps the index inside the table: a mode of -1 reads the first entry, low-pass,
	// and one past the end reads the last.
	return Voice_map_filter_type[std::clamp(int(mode), 0, int(ParamFilterType::Mode_NBR_ELT) - 1)];
}

}  // namespace

Voice::Voice()
{
	_phantom_arr[ParamIndex_CUTOFF] = &_cutoff;
	_phantom_arr[ParamIndex_RESO] = &_reso;
	_phantom_arr[ParamIndex_SUB_BRIGHTNESS] = &_sub_brightness;
	_phantom_arr[ParamIndex_SUB_GAIN] = &_sub_gain;
	_phantom_arr[ParamIndex_SUB_TRANSP_COARSE] = &_sub_transp_coarse;
	_phantom_arr[ParamIndex_SUB_TRANSP_FINE] = &_sub_transp_fine;
	_phantom_arr[ParamIndex_NOISE_GAIN] = &_noise_gain;
	_phantom_arr[ParamIndex_NOISE_COLOR] = &_noise_color;
	_phantom_arr[ParamIndex_NOISE_BAL] = &_noise_bal;
	_phantom_arr[ParamIndex_OSC_SPREAD] = &_osc_spread;
	_phantom_arr[ParamIndex_OSC_BAL] = &_osc_bal;
	_phantom_arr[ParamIndex_VCA] = &_vca;
	for (int index = 0; index < ParamIndex_NBR_ELT; ++index)
	{
		// Each copy reports a change through its own bit of _change_mask. The bit number is the
		// ParamIndex, which tick also uses to pick the handler, so the enum, this table and the
		// handler table must keep one order.
		ChangeMaskBit& bit = use_change_bit(index);
		bit.set_mask(_change_mask, index);
		_phantom_arr[index]->set_observer(&bit);
		_tick_set.add(*_phantom_arr[index]);
	}
	// The amplifier's copy is given _env, the same envelope that render_amp runs for the volume.
	_vca.set_env(_env);

	for (auto& filter : _filter_arr)
	{
		filter.set_type(dsp::Filter2p::Type_LOW_PASS);
		filter.update_eq();
	}
	_glide.set_inertia_time(0);
	_glide.set_val(48);
	// Mirrors is_ramping(), so that tick can skip a glide at rest. Code that sets the glide must
	// refresh the flag after it, or a new ramp would not move.
	_glide_flag = _glide.is_ramping();
}

void Voice::set_core(SynthCore& core, int index)
{
	_core_ptr = &core;
	_index = index;
}

// Needs set_core first: the noise is bound to the core through _core_ptr.
void Voice::set_buffers(ScratchBufArray& bufs)
{
	_buf_ptr = &bufs;
	_sub.set_buffers(bufs);
	_noise.init(bufs, *_core_ptr);
}

void Voice::set_steptable(StepTable const& table)
{
	for (auto& osc : _osc_arr)
	{
		osc.set_steptable(table);
	}
}

void Voice::init_phantom_params(mppi::PluginInternal& pi, FullJxvParamBase** osc1, FullJxvParamBase** osc2, FullJxvParamBase** voice)
{
	_osc_arr[0].init(pi, osc1);
	_osc_arr[1].init(pi, osc2);
	mppi::TimeUnit& time_unit = pi.get_time_unit();
	for (int index = 0; index < ParamIndex_NBR_ELT; ++index)
	{
		// The masters must come in ParamIndex order, cutoff first and VCA last, as
		// SynthCore::VoiceParam lists them; another order would bind copies to the wrong
		// parameters.
		_phantom_arr[index]->set_master_param(*voice[index], time_unit);
	}
	for (int index = 0; index < ParamIndex_NBR_ELT; ++index)
	{
		pi.register_tempo(*_phantom_arr[index]);
	}
	for (auto& osc : _osc_arr)
	{
		osc.set_sync_style(ParamOscSyncStyle::Mode_STEP);
	}
}

void Voice::set_master_sums(unsigned int const& osc1, unsigned int const& osc2, unsigned int const& voice)
{
	_osc_arr[0].set_master_sum(osc1);
	_osc_arr[1].set_master_sum(osc2);
	_tick_set.set_master_sum(&voice);
}

void Voice::wake_phantoms()
{
	for (auto& osc : _osc_arr)
	{
		osc.wake_phantoms();
	}
	_tick_set.wake();
}

void Voice::set_sample_freq(float fs)
{
	// The output stages' DC filters are designed for the rate.
	take_filter_lanes();
	_sample_freq = fs;
	_glide.set_sample_freq(fs);
	_glide_flag = _glide.is_ramping();
	for (auto& osc : _osc_arr)
	{
		osc.set_sample_freq(fs);
	}
	_sub.set_sample_freq(fs);
	_noise.set_sample_freq(fs);
	for (ParamPhantomBase* phantom_ptr : _phantom_arr)
	{
		phantom_ptr->set_sample_freq(fs);
	}
	_env.set_sample_freq(fs);
	// At least one sample, even at a very low rate: _steal_left above 0 is what marks a fade as
	// running, and shape_vol_env divides by the fade's length.
	_steal_len = std::max(1L, long(STEAL_FADE_S * fs));
	_sample_fade_len = std::max(1L, long(SAMPLE_FADE_S * fs));
	for (auto& filter : _filter_arr)
	{
		filter.set_sample_freq(fs);
		filter.update_eq();
	}
}

void Voice::clear_buffers()
{
	for (auto& osc : _osc_arr)
	{
		osc.clear_buffers();
	}
	_sub.clear_buffers();
	for (ParamPhantomBase* phantom_ptr : _phantom_arr)
	{
		phantom_ptr->clear_buffers();
	}
	clear_buffers_filters();
}

void Voice::clear_buffers_filters()
{
	// The lanes come back first: the histories in use may be those in the core's bank, and
	// clearing the voice's own filters alone would not reach them.
	take_filter_lanes();
	for (auto& filter : _filter_arr)
	{
		filter.clear_buffers();
	}
	// Its colour filters, and the gains to their targets.
	_noise.clear_buffers();
}

SynthGroup& Voice::use_group()
{
	return _core_ptr->use_group(_group_id);
}

// Starts the note now on a silent voice, in the monophonic modes and where a polyphonic voice
// plays on without a restart. Otherwise the note is stored, and process_block starts it once the
// fade has run out. The velocity, the pitch and the glide stay those of the old note until then,
// as the fade still plays it.
void Voice::set_note_on(int group, int note, float pitch, float porta_time, float velo, bool retrig_flag)
{
	NoteStart n { group, note, pitch, porta_time, velo, retrig_flag, false };
	// A note for a voice already fading takes the place of the waiting one.
	// Only a polyphonic voice is taken from another note; the monophonic modes
	// restart their one voice as their scenarios say.
	const bool steal_flag = _core_ptr->get_poly_mode() == 0 && _active_flag && is_restart(group, retrig_flag);
	if (_steal_left <= 0 && ! steal_flag)
	{
		start_note(n);
		return;
	}
	// It starts as on a silent voice.
	n._retrig_flag = true;
	// The stored copy carries the forced retrigger. _key_on_flag goes up below, and if this voice
	// is also the group's latest, start_note would otherwise see a held key and go on without a
	// new attack.
	_next_note = n;
	_note_waiting_flag = true;
	// A fade that already runs keeps its course: a note that comes with 30 of 100 samples left
	// starts 30 samples later, not 100.
	if (_steal_left <= 0)
	{
		_steal_left = _steal_len;
		_fade_len = _steal_len;
	}
	// The voice answers for the new note from now on: its note-off finds it.
	_group_id = group;
	_note_id = note;
	_key_on_flag = true;
}

// As start_note decides: the oscillators and the envelope start again.
bool Voice::is_restart(int group, bool retrig_flag) const
{
	SynthGroup const& grp = _core_ptr->use_group(group);
	// Only a note that comes while the latest voice's key is still down, with no retrigger asked
	// for, goes on without a restart.
	return ! grp.is_latest_note_on_voice_available()
		|| retrig_flag
		|| ! _core_ptr->use_voice(grp.get_latest_note_on_voice()).is_key_on();
}

// Starts a note on a voice that is silent, has just faded out or plays on. Two decisions steer it:
// reset_flag clears the filters, the sub and the envelope of a voice that was not active, and
// retrig_now_flag restarts the oscillators, the parameter copies and the envelope. With neither,
// only the pitch, the velocity and the gain change under the running sound.
void Voice::start_note(NoteStart const& n)
{
	// Settings that moved while the voice waited for its turn or was silent:
	// read with the key they would have been read with.
	for (auto& osc : _osc_arr)
	{
		osc.catch_up_cur_osc();
	}
	apply_mod_changes();
	const int group = n._group;
	const int note = n._note;
	const float pitch = n._pitch;
	const float porta_time = n._porta_time;
	const float velo = n._velo;
	const bool retrig_flag = n._retrig_flag;
	_group_id = group;
	_note_id = note;
	_velo = velo;
	_velo_sq = velo * velo;
	_glide.set_inertia_time(porta_time);
	SynthGroup& grp = use_group();
	_pitch_bend = grp.get_pitch_bend();

	// Without a latest note in the group there is nothing to glide from or to tie to: the note
	// starts at its own pitch, reset and retriggered.
	bool reset_flag = true;
	bool retrig_now_flag = true;
	float start_pitch = pitch;
	if (grp.is_latest_note_on_voice_available())
	{
		const int closest = grp.get_closest_note_on_voice(pitch);
		start_pitch = _core_ptr->use_voice(closest).get_cur_base_pitch();
		reset_flag = ! _active_flag;
		// Read before _key_on_flag goes up below. If this voice is itself the latest one, its new
		// key would otherwise count as the old one still held, and the envelope would not restart.
		retrig_now_flag = retrig_flag
			|| ! _core_ptr->use_voice(grp.get_latest_note_on_voice()).is_key_on();
	}
	// finish_ramp puts the glide at the start pitch at once; the set_val(pitch) further down then
	// starts the real ramp. With the nearest held voice at 60 and a new note of 64, the pitch
	// moves from 60 to 64.
	_glide.set_val(start_pitch);
	_glide.finish_ramp();

	set_active(true);
	// Makes tick_in_span tick the controls again even if this voice has already ticked in the
	// current span for the note before.
	_note_fresh_flag = true;
	_key_on_flag = true;
	_glide.set_val(pitch);
	_glide_flag = _glide.is_ramping();
	update_pitch();

	if (retrig_now_flag)
	{
		for (auto& osc : _osc_arr)
		{
			osc.note_on(velo, note);
		}
		for (ParamPhantomBase* phantom_ptr : _phantom_arr)
		{
			phantom_ptr->note_on(note, velo);
		}
	}

	if (reset_flag)
	{
		clear_buffers_filters();
		// From silence the sub starts at its own phase, not wherever the
		// last note left it: that depends on how far the host's blocks let
		// the voice run past the end of its release.
		_sub.clear_buffers();
		_env.clear_buffers();
		// The next tick settles the copies and drops the ramps, so that a note from silence begins
		// at its own levels and does not slide there from those of the last note.
		_ramps_pending_flag = true;
		for (auto& osc : _osc_arr)
		{
			osc.kill_ramps();
		}
	}
	else if (retrig_now_flag)
	{
		for (auto& osc : _osc_arr)
		{
			osc.reset_sync_pos();
		}
	}

	// The velocity is part of the gain but is no parameter copy: no change bit would ask for this
	// update.
	update_vca();

	if (retrig_now_flag)
	{
		// Follows the clear above, so that a note from silence attacks from the cleared envelope.
		// A voice that still plays restarts from where its envelope stands.
		_env.note_on();
	}
}

void Voice::set_note_off(float /*velo*/)
{
	// A second note-off for the same note, or one after the voice was released, ends here.
	if (! _key_on_flag)
	{
		return;
	}
	if (_steal_left > 0)
	{
		// A fade towards silence takes the released note with it.
		if (_note_waiting_flag)
		{
			// _key_on_flag stays up, as the note has not begun yet. process_block starts it after
			// the fade and releases it straight away, so that even a note shorter than the fade is
			// played.
			_next_note._off_flag = true;
		}
		else
		{
			_key_on_flag = false;
		}
		return;
	}
	_key_on_flag = false;
	_env.note_off();
	for (ParamPhantomBase* phantom_ptr : _phantom_arr)
	{
		phantom_ptr->note_off();
	}
}

void Voice::set_pitch_bend(float semitones)
{
	_pitch_bend = semitones;
	update_pitch();
}

void Voice::update_pitch()
{
	// Both terms are in semitones: a glide at 60 with a bend of 2 gives 62, and 12 more would
	// double _note_freq.
	const float p = _glide.get_val() + _pitch_bend;
	for (auto& osc : _osc_arr)
	{
		osc.set_keyboard_pitch(p);
	}
	// Exact: the fast exponential is up to 6 cents off between octaves.
	_note_freq = float(std::exp2((double(p) + NOTE_OFFSET) / 12));
	update_sub_osc_freq();
}

void Voice::deactivate()
{
	release();
}

void Voice::set_active(bool flag)
{
	_active_flag = flag;
	// Keeps the core's mask of playing voices in step with the flag. process_block clears
	// _active_flag directly after a fade, but then goes on to start_note or release, and both come
	// through here.
	if (_core_ptr != nullptr)
	{
		_core_ptr->note_voice_active(_index, flag);
	}
}

void Voice::release()
{
	// A sample still waiting goes in now: the fade at whose end it would have been taken is
	// cancelled two lines below.
	apply_sample_swaps();
	_note_waiting_flag = false;
	_steal_left = 0;
	_key_on_flag = false;
	set_active(false);
	// From here the voice belongs to no group, and use_group must not be called until a new note
	// has set a valid index.
	_group_id = -1;
	_note_id = -1;
}

// Ranks the voice by level, with held keys above released ones. An envelope at 0.8 gives 0.4 after
// the release and 0.9 while the key is down; a held voice has at least 0.5 even at the very start
// of its attack.
float Voice::do_evaluate_activity()
{
	if (! _active_flag)
	{
		return 0;
	}
	const float level = 0.5f * std::fabs(_env.get_val());
	return _key_on_flag ? level + 0.5f : level;
}

// The controls move once per span, at the voice's first render in it: as far
// as the span's own tick, or from where a note started to the span's end.
void Voice::tick_in_span(long ofs, long nbr_spl)
{
	if (_core_ptr == nullptr)
	{
		_osc_tick_len = nbr_spl;
		tick(nbr_spl);
		return;
	}
	const uint32_t cnt = _core_ptr->get_span_cnt();
	if (cnt == _span_cnt && ! _note_fresh_flag)
	{
		// A length of -1 tells the oscillators and the noise that the controls do not move in this
		// render; their ramps just go on.
		_osc_tick_len = -1;
		return;
	}
	// In a block with 64 samples left in its span, a note that starts at offset 20 ticks for 44,
	// so that it reaches the span's end together with the voices that ticked at its start.
	long len = _note_fresh_flag ? _core_ptr->get_span_rest() - ofs : _core_ptr->get_span_tick_len();
	// A steal fade that ends in the span: the note after it takes the rest.
	if (_steal_left > 0 && ! _note_fresh_flag)
	{
		// With 20 samples of fade left, a tick of 64 is cut to 20. The note that follows has
		// _note_fresh_flag set and makes its own tick for what remains.
		len = std::min(len, _steal_left);
	}
	_span_cnt = cnt;
	_note_fresh_flag = false;
	_osc_tick_len = len;
	tick(len);
}

// Moves the controls by nbr_spl samples: first the glide, then the parameter copies, then the
// handlers of those copies that reported a change. The handlers set targets only; the audio ramps
// to them during the render.
void Voice::tick(long nbr_spl)
{
	if (_glide_flag)
	{
		_glide.tick(nbr_spl);
		_glide_flag = _glide.is_ramping();
		update_pitch();
	}
	// On the first tick from silence the copies' envelopes restart before the tick and the copies
	// settle after it, both ahead of the handlers, which then read the note's own starting values.
	if (_ramps_pending_flag)
	{
		for (ParamPhantomBase* phantom_ptr : _phantom_arr)
		{
			phantom_ptr->restart_env();
		}
	}
	_tick_set.tick(nbr_spl);
	if (_ramps_pending_flag)
	{
		for (ParamPhantomBase* phantom_ptr : _phantom_arr)
		{
			phantom_ptr->settle();
		}
	}

	if (_change_mask != 0)
	{
		uint32_t changed = _change_mask;
		// Cleared before the handlers run, so that a change reported while they work stays in the
		// mask for the next tick and is not lost.
		_change_mask = 0;
		// A cutoff and a resonance that move together design the filters
		// once, not once each: the voices' shared design then serves both.
		const uint32_t filter_bits = (uint32_t(1) << ParamIndex_CUTOFF) | (uint32_t(1) << ParamIndex_RESO);
		if ((changed & filter_bits) != 0)
		{
			update_filter(
				(changed & (uint32_t(1) << ParamIndex_CUTOFF)) != 0,
				(changed & (uint32_t(1) << ParamIndex_RESO)) != 0
			);
			changed &= ~filter_bits;
		}
		typedef void (Voice::*Handler)();
		// Indexed by ParamIndex. The first two entries, cutoff and resonance, are null:
		// update_filter has dealt with them above and their bits are gone from changed, so the
		// loop cannot reach them.
		static constexpr Handler handler_arr[ParamIndex_NBR_ELT] = {
			nullptr,
			nullptr,
			&Voice::update_sub_brightness,
			&Voice::update_sub_gain,
			&Voice::update_sub_transp_coarse,
			&Voice::update_sub_transp_fine,
			&Voice::update_noise_gain,
			&Voice::update_noise_color,
			&Voice::update_noise_bal,
			&Voice::update_osc_spread,
			&Voice::update_osc_bal,
			&Voice::update_vca
		};
		// Only the copies that moved are walked, in the handlers' order of
		// old: the sub's, the oscillators' spread and balance, then the
		// noise's and the amplifier's.
		auto bit = [] (ParamIndex index) { return uint32_t(1) << index; };
		const uint32_t first_mask =
			  bit(ParamIndex_SUB_BRIGHTNESS) | bit(ParamIndex_SUB_GAIN)
			| bit(ParamIndex_SUB_TRANSP_COARSE) | bit(ParamIndex_SUB_TRANSP_FINE)
			| bit(ParamIndex_OSC_SPREAD) | bit(ParamIndex_OSC_BAL);
		const uint32_t all_mask = (uint32_t(1) << ParamIndex_NBR_ELT) - 1;
		for (uint32_t todo_arr[2] = { changed & first_mask, changed & all_mask & ~first_mask }; uint32_t todo : todo_arr)
		{
			for (; todo != 0; todo &= todo - 1)
			{
				(this->*handler_arr[std::countr_zero(todo)])();
			}
		}
	}

	// Comes last, as the handlers have just given the sub, the noise and the amplifier their
	// targets. Dropping the ramps earlier would let the first block slide to them from the old
	// note's values.
	if (_ramps_pending_flag)
	{
		_ramps_pending_flag = false;
		_sub.kill_ramps();
		_noise.kill_ramps();
		_amp_gain_old = _amp_gain;
	}
}

// Renders the voice on its own and carries out a pending fade. In a block of 64 with 20 samples of
// fade left, the old sound fills the first 20, then the waiting note starts and fills the other
// 44.
void Voice::process_block(long nbr_spl)
{
	if (_steal_left <= 0)
	{
		render(0, nbr_spl);
		return;
	}
	const long fade_len = std::min(nbr_spl, _steal_left);
	render(0, fade_len);
	// Counted down only after the render: shape_vol_env takes its place in the curve from
	// _steal_left, and end_amp must still see a fade in its last part.
	_steal_left -= fade_len;
	if (_steal_left > 0)
	{
		return;
	}
	const NoteStart n = _next_note;
	// The old sound has reached zero, so start_note must take the voice as silent and reset it
	// fully.
	_active_flag = false;
	// Before start_note, so that the waiting note already plays the new sample.
	apply_sample_swaps();
	if (! _note_waiting_flag)
	{
		release();
		return;
	}
	_note_waiting_flag = false;
	start_note(n);
	if (n._off_flag)
	{
		set_note_off(0);
	}
	if (fade_len < nbr_spl)
	{
		render(fade_len, nbr_spl - fade_len);
	}
}

// The rows lie in scratch buffers, so their content must be mixed before something else uses them.
// The two integer rows are null here, as render_osc puts its own stack rows in their place.
Voice::Rows Voice::use_scratch_rows()
{
	return Rows {
		use_buf(ScratchBufArray::Buf_OSC_1), use_buf(ScratchBufArray::Buf_OSC_2), use_buf(ScratchBufArray::Buf_SUB),
		nullptr, nullptr
	};
}

void Voice::render(long ofs, long nbr_spl)
{
	const Rows rows = use_scratch_rows();
	// Both filters run on the voice's own state below, which is out of date while the core's lanes
	// hold the histories.
	take_filter_lanes();
	render_osc(rows, nbr_spl, ofs);
	dsp::Biquad::process_block_2ch(_filter_arr[0], rows._osc1, _filter_arr[1], rows._osc2, nbr_spl);
	render_amp(rows, ofs, nbr_spl);
}

// Three steps that the lane path can also take one by one for a group: render_osc_begin makes
// integer samples, the DC filter pass brings them into the float rows, and render_osc_end adds the
// gain correction, the noise, the sub and the mix.
void Voice::render_osc(Rows const& rows_in, long nbr_spl, long ofs)
{
	Rows rows = rows_in;
	alignas(32) int spl_arr[NBR_OSC][ScratchBufArray::MAX_LEN];
	rows._spl1 = spl_arr[0];
	rows._spl2 = spl_arr[1];
	render_osc_begin(rows, nbr_spl, ofs);
	dsp::OnePole* f_arr[NBR_OSC];
	float* dst_arr[NBR_OSC];
	const int* src_arr[NBR_OSC];
	float scale_arr[NBR_OSC];
	int nbr = 0;
	use_dc_lanes(rows, f_arr, dst_arr, src_arr, scale_arr, nbr);
	dsp::OnePole::process_block_lanes_int(f_arr, dst_arr, src_arr, scale_arr, nbr, nbr_spl);
	render_osc_end(rows, nbr_spl);
}

void Voice::render_osc_begin(Rows const& rows, long nbr_spl, long ofs)
{
	// The rows hold at most MAX_LEN samples. Told so, the compiler leaves out
	// the oscillators' look for a block longer than their chunks.
	if (nbr_spl > ScratchBufArray::MAX_LEN)
	{
		// A block longer than MAX_LEN is undefined behaviour from here on, so the callers must
		// split it before.
		__builtin_unreachable();
	}
	// First of all, as it sets the gain and mix targets and the tick length that the lines below
	// read.
	tick_in_span(ofs, nbr_spl);
	// The samples from this render's start to the span's end: 64 left in the span and an offset of
	// 20 give 44. Ramps reach their targets after that many samples, perhaps some blocks later.
	_ramp_rest = (_core_ptr != nullptr) ? _core_ptr->get_span_rest() - ofs : nbr_spl;
	_amp_gain_end = SubBlockSpan::ramp_to(_amp_gain_old, _amp_gain, nbr_spl, _ramp_rest);
	_mix_end = voice_ramp_level(_mix_old, _mix_cur, nbr_spl, _ramp_rest);
	int* const spl_arr[NBR_OSC] = { rows._spl1, rows._spl2 };
	float* const out_arr[NBR_OSC] = { rows._osc1, rows._osc2 };
	// A loop: one copy of the inlined render for both.
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		_osc_flag_arr[osc] = _osc_arr[osc].render_block(spl_arr[osc], out_arr[osc], nbr_spl, _osc_tick_len, _ramp_rest);
	}
}

// Runs the DC filters, the mix, the sub's addition and the voice filters in one pass, and the
// envelope and buses too where amp_flag comes back true. It returns false where the block needs
// more than that. Each refusal comes before the sub or a filter has run, so the caller can go on
// with the separate stages.
bool Voice::render_osc_pass(Rows const& rows, long nbr_spl, bool& amp_flag)
{
	amp_flag = false;
	OscCompressor& comp1 = _osc_arr[0].use_autogain();
	OscCompressor& comp2 = _osc_arr[1].use_autogain();
	if (! (_osc_flag_arr[0] && _osc_flag_arr[1]) || comp1.is_autogain_on() || comp2.is_autogain_on() || ! _noise.is_silent())
	{
		return false;
	}
	const bool mix_flag = ! (_mix_old.is_identity() && _mix_end.is_identity());
	// The pass holds one matrix for the whole block, so a mix that still moves is refused. An
	// identity at both ends needs no matrix at all.
	if (mix_flag && ! _mix_old.is_same(_mix_end))
	{
		return false;
	}
	dsp::DcBiquad2ch::Rows pass_rows;
	pass_rows._src0 = rows._spl1;
	pass_rows._src1 = rows._spl2;
	pass_rows._dst0 = rows._osc1;
	pass_rows._dst1 = rows._osc2;
	pass_rows._scale0 = comp1.get_scale();
	pass_rows._scale1 = comp2.get_scale();
	pass_rows._mix = mix_flag ? &_mix_end : nullptr;
	if (_core_ptr->is_using_sub())
	{
		float amp = 0;
		if (! _sub.can_shape_in_lanes(true) || ! _sub.find_steady_mix(nbr_spl, _ramp_rest, amp))
		{
			return false;
		}
		// It reads no oscillator: made first.
		_sub.generate_sound(rows._sub, rows._osc1, nbr_spl, true, _ramp_rest);
		// A sub gain too small to matter is left out of oscillator 1: at 1e-7 the sum is 2e-7,
		// below the limit. The sub's row is still made, for its own bus.
		if (amp + amp > 1e-6f)
		{
			pass_rows._add = rows._sub;
			pass_rows._add_gain = amp;
		}
	}
	// The envelope's chain waits in the same pass too, where the block keeps
	// to one of its sections under a steady gain, as render_amp_env mixes.
	dsp::DcBiquad2ch::Amp amp;
	dsp::EnvRCSection const* const sec_ptr = is_amp_steady() ? _env.find_run(nbr_spl) : nullptr;
	// Without such a section the envelope stays out of the pass. amp_flag is then false, and the
	// caller still has to run the envelope and mix the rows.
	if (sec_ptr != nullptr)
	{
		use_amp_pass(rows, *sec_ptr, amp);
		pass_rows._amp = &amp;
	}
	take_filter_lanes();
	dsp::DcBiquad2ch::process_block(
		comp1.use_dc_filter(), comp2.use_dc_filter(), _filter_arr[0], _filter_arr[1], pass_rows, nbr_spl
	);
	if (sec_ptr != nullptr)
	{
		// The envelope did not run itself, so it gets back the state the pass reached. This must
		// precede end_amp, which looks at the envelope's section.
		_env.end_run(amp._state, nbr_spl, nbr_spl < _ramp_rest);
		end_amp();
		amp_flag = true;
	}
	return true;
}

void Voice::use_amp_pass(Rows const& rows, dsp::EnvRCSection const& sec, dsp::DcBiquad2ch::Amp& amp)
{
	// Offset 0: this pass is for renders that start at the block's first sample, not for a note
	// that begins after a fade.
	const Buses b = use_buses(0);
	amp._state = sec.get_state();
	amp._offset = sec.get_offset();
	amp._coef = sec.get_coef();
	amp._gain = _amp_gain_end;
	amp._bus0 = b._bus1;
	amp._bus1 = b._bus2;
	if (b._sub_flag)
	{
		amp._sub = rows._sub;
		amp._bus_sub = b._bus_sub;
		amp._bus_rm = b._rm_flag ? b._bus_rm : nullptr;
	}
}

// Tells whether a pair pass can replace render_osc_end for this voice, and what it needs: steady
// gains, or a ramp of the mix or of the sub's share. mix_ptr and the ramp point into the voice and
// its sub row, so the pass has to run before end_amp overwrites _mix_old.
Voice::PlainEnd Voice::find_ramp_end(
	SubLane lane, bool sub_flag, long nbr_spl, const float* sub_row, dsp::StereoLevel const*& mix_ptr,
	dsp::DcBiquadLanes::PairRamp& ramp
) const
{
	// Gain correction and noise have no place in the pass. It also needs AVX2 and a length in
	// fours: 64 & 3 is 0 and passes, 62 & 3 is 2 and does not.
	if (   _osc_arr[0].use_autogain().is_autogain_on() || _osc_arr[1].use_autogain().is_autogain_on()
		|| ! _noise.is_silent() || ! ((nbr_spl & 3) == 0 && dsp::KernelIsa::is_avx2()))
	{
		return PlainEnd_NONE;
	}
	PlainEnd res = PlainEnd_STEADY;
	ramp = dsp::DcBiquadLanes::PairRamp { nullptr, nullptr, 0, 0 };
	// A sub marked SubLane_MADE has nothing left to mix here. SubLane_MIX still goes into
	// oscillator 1, with a start and an end gain; a sub that was not made beforehand rules the
	// pass out.
	if (sub_flag && lane != SubLane_MADE)
	{
		if (lane != SubLane_MIX)
		{
			return PlainEnd_NONE;
		}
		if (_sub.find_mix(nbr_spl, _ramp_rest, ramp._add_beg, ramp._add_end))
		{
			ramp._add = sub_row;
		}
		res = PlainEnd_RAMP;
	}
	// Null stands for no matrix: both oscillators are silent, or the mix is the identity from
	// start to end.
	mix_ptr = nullptr;
	if ((_osc_flag_arr[0] || _osc_flag_arr[1]) && ! (_mix_old.is_identity() && _mix_end.is_identity()))
	{
		if (! _mix_old.is_same(_mix_end))
		{
			ramp._mix_beg = &_mix_old;
			res = PlainEnd_RAMP;
		}
		mix_ptr = &_mix_end;
	}
	return res;
}

void Voice::render_osc_end(Rows const& rows, long nbr_spl)
{
	render_osc_end_body<false>(rows, nbr_spl, true);
}

// The order of the stages is part of the sound: gain correction, sub, mix matrix, then noise and
// sub added on top, all ahead of the voice filters. SUB_MADE means that the sub's row is already
// filled; sub_mix_flag false means that its share is already in oscillator 1 or is not wanted
// there.
template <bool SUB_MADE>
void Voice::render_osc_end_body(Rows const& rows, long nbr_spl, bool sub_mix_flag)
{
	float* osc1_ptr = rows._osc1;
	float* osc2_ptr = rows._osc2;
	const bool osc1_flag = _osc_flag_arr[0];
	const bool osc2_flag = _osc_flag_arr[1];
	if (osc1_flag)
	{
		_osc_arr[0].use_autogain().apply_autogain(osc1_ptr, nbr_spl, _ramp_rest);
	}
	if (osc2_flag)
	{
		_osc_arr[1].use_autogain().apply_autogain(osc2_ptr, nbr_spl, _ramp_rest);
	}
	// The noise rows are shared by the voices: made, filtered and mixed in
	// one go.
	const bool noise_flag = ! _noise.is_silent();
	if (noise_flag)
	{
		dsp::BiquadLanes noise_lanes;
		// The voice took its controls at this block: a span starts.
		_noise.prepare_block(nbr_spl, noise_lanes, _osc_tick_len >= 0);
		noise_lanes.process_block(nbr_spl);
	}
	const bool sub_flag = _core_ptr->is_using_sub();
	if (sub_flag && ! SUB_MADE)
	{
		// Must come before the matrix: the sub is handed oscillator 1's own row, which the mix
		// below overwrites in place.
		_sub.generate_sound(rows._sub, osc1_ptr, nbr_spl, osc1_flag, _ramp_rest);
	}
	if ((osc1_flag || osc2_flag) && ! (_mix_old.is_identity() && _mix_end.is_identity()))
	{
		// A steady mix, the usual case, skips the ramp's dispatch.
		if (_mix_old.is_same(_mix_end))
		{
			CpuOpt::copy_mat_2_2_v(osc1_ptr, osc2_ptr, osc1_ptr, osc2_ptr, nbr_spl, _mix_end);
		}
		else
		{
			CpuOpt::copy_mat_2_2_vlrauto(osc1_ptr, osc2_ptr, osc1_ptr, osc2_ptr, nbr_spl, _mix_old, _mix_end);
		}
	}
	// Noise and sub join after the matrix, so that spread and balance move only the two
	// oscillators.
	if (noise_flag)
	{
		_noise.mix_block(osc1_ptr, osc2_ptr, nbr_spl, _ramp_rest);
	}
	if (sub_flag && sub_mix_flag)
	{
		_sub.mix_sub_into_osc_1(osc1_ptr, rows._sub, nbr_spl, _ramp_rest);
	}
}

void Voice::render_osc_end_lanes(
	Voice* const voice_arr[], Rows const rows_arr[], SubLane const lane_arr[], int nbr, long nbr_spl
)
{
	for (int k = 0; k < nbr; ++k)
	{
		Voice& voice = *voice_arr[k];
		if (lane_arr[k] != SubLane_NONE)
		{
			// A sub made in the lanes must not be generated again, as that would advance it twice
			// in one block.
			voice.render_osc_end_body<true>(rows_arr[k], nbr_spl, lane_arr[k] == SubLane_MIX);
		}
		else
		{
			voice.render_osc_end(rows_arr[k], nbr_spl);
		}
	}
}

void Voice::render_amp(Rows const& rows, long ofs, long nbr_spl)
{
	alignas(16) float env[ScratchBufArray::MAX_LEN];
	// The last argument is true while the span goes on after this block.
	_env.process_block(env, nbr_spl, nbr_spl < _ramp_rest);
	render_amp_env(rows, ofs, nbr_spl, env);
}

// Mixes the rows into the buses under env, which has to hold the bare envelope without the gain.
// In the ramp or fade case env is overwritten with the shaped volume.
void Voice::render_amp_env(Rows const& rows, long ofs, long nbr_spl, float env[])
{
	const Buses b = use_buses(ofs);
	// Without a gain ramp or a fade, shape_vol_env is one product per sample.
	if (_steal_left <= 0 && _amp_gain_old == _amp_gain_end)
	{
		// _rm_flag is set only together with _sub_flag (see use_buses), so three cases cover both
		// flags and the RM one is tested first.
		if (b._rm_flag)
		{
			dsp::VoiceBusMix::mix_gain<true, true>(b._bus1, b._bus2, b._bus_sub, b._bus_rm, rows._osc1, rows._osc2, rows._sub, env, _amp_gain_end, nbr_spl);
		}
		else if (b._sub_flag)
		{
			dsp::VoiceBusMix::mix_gain<true, false>(b._bus1, b._bus2, b._bus_sub, b._bus_rm, rows._osc1, rows._osc2, rows._sub, env, _amp_gain_end, nbr_spl);
		}
		else
		{
			dsp::VoiceBusMix::mix_gain<false, false>(b._bus1, b._bus2, b._bus_sub, b._bus_rm, rows._osc1, rows._osc2, rows._sub, env, _amp_gain_end, nbr_spl);
		}
	}
	else
	{
		shape_vol_env(env, nbr_spl);
		dsp::VoiceBusMix::mix(b._bus1, b._bus2, rows._osc1, rows._osc2, env, nbr_spl);
		if (b._sub_flag)
		{
			dsp::VoiceBusMix::mix_sub(b._bus_sub, b._rm_flag ? b._bus_rm : nullptr, rows._sub, env, nbr_spl);
		}
	}

	end_amp();
}

// ofs moves the buses only; the voice's rows start at 0 in each render. After a fade of 20
// samples, the new note's row sample 0 goes to bus sample 20.
Voice::Buses Voice::use_buses(long ofs)
{
	const bool sub_flag = _core_ptr->is_using_sub();
	return Buses {
		use_buf(ScratchBufArray::Buf_BUS_1) + ofs, use_buf(ScratchBufArray::Buf_BUS_2) + ofs,
		use_buf(ScratchBufArray::Buf_BUS_SUB) + ofs, use_buf(ScratchBufArray::Buf_BUS_RM) + ofs,
		sub_flag, sub_flag && _core_ptr->is_using_rm()
	};
}

void Voice::end_amp()
{
	// Releases the voice when its key is up and the envelope is in section 0. A fading voice is
	// left to process_block, since a note may be waiting: a release here would drop it.
	if (_steal_left <= 0 && ! _key_on_flag && _env.get_cur_section() == 0)
	{
		release();
	}
	// The next block ramps from where this one ended. Without these two lines it would start again
	// from the older values, and the level would jump at the block's edge.
	_mix_old = _mix_end;
	_amp_gain_old = _amp_gain_end;
}

// Each lane holds a single gain, so the voices given here must have neither a gain ramp nor a fade
// in this block. Larger groups are mixed in portions of MAX_AMP_LANES.
void Voice::render_amp_env_steady(Voice* const voice_arr[], Rows const rows_arr[], float* const env_arr[], int nbr, long nbr_spl)
{
	// An empty group must leave here, as the first voice is read next.
	if (nbr <= 0)
	{
		return;
	}
	// The buses and their flags come from the core, so those of the first voice serve the whole
	// group.
	const Buses b = voice_arr[0]->use_buses();
	dsp::VoiceBusMix::Lane lane_arr[MAX_AMP_LANES];
	for (int done = 0; done < nbr; )
	{
		const int n = std::min(nbr - done, int(MAX_AMP_LANES));
		for (int k = 0; k < n; ++k)
		{
			Voice const& voice = *voice_arr[done + k];
			Rows const& rows = rows_arr[done + k];
			lane_arr[k] = dsp::VoiceBusMix::Lane { rows._osc1, rows._osc2, rows._sub, env_arr[done + k], voice._amp_gain_end };
		}
		if (b._rm_flag)
		{
			dsp::VoiceBusMix::mix_gain_lanes<true, true>(b._bus1, b._bus2, b._bus_sub, b._bus_rm, lane_arr, n, nbr_spl);
		}
		else if (b._sub_flag)
		{
			dsp::VoiceBusMix::mix_gain_lanes<true, false>(b._bus1, b._bus2, b._bus_sub, b._bus_rm, lane_arr, n, nbr_spl);
		}
		else
		{
			dsp::VoiceBusMix::mix_gain_lanes<false, false>(b._bus1, b._bus2, b._bus_sub, b._bus_rm, lane_arr, n, nbr_spl);
		}
		done += n;
	}
	for (int k = 0; k < nbr; ++k)
	{
		voice_arr[k]->end_amp();
	}
}

#if defined(__x86_64__)
// Turns the two bus flags into template arguments once per block, so that the sample loops need no
// test. gain_beg_arr is read as the ramps' starts and may be null where RAMP is false.
template <bool RAMP>
void Voice::mix_env_lanes_into(
	Buses const& b, dsp::VoiceBusMix::EnvLane const lane_arr[], dsp::EnvRCSection const* const sec_arr[], double st_arr[],
	int nbr, long nbr_spl, const float gain_beg_arr[]
)
{
	if (b._rm_flag)
	{
		dsp::VoiceBusMix::mix_env_lanes<true, true, RAMP>(b._bus1, b._bus2, b._bus_sub, b._bus_rm, lane_arr, sec_arr, st_arr, nbr, nbr_spl, gain_beg_arr);
	}
	else if (b._sub_flag)
	{
		dsp::VoiceBusMix::mix_env_lanes<true, false, RAMP>(b._bus1, b._bus2, b._bus_sub, b._bus_rm, lane_arr, sec_arr, st_arr, nbr, nbr_spl, gain_beg_arr);
	}
	else
	{
		dsp::VoiceBusMix::mix_env_lanes<false, false, RAMP>(b._bus1, b._bus2, b._bus_sub, b._bus_rm, lane_arr, sec_arr, st_arr, nbr, nbr_spl, gain_beg_arr);
	}
}
#endif

// Runs the envelopes and the mixing of a group in one pass. False means that nothing was mixed and
// no envelope moved, so the caller has to take another way for the whole group.
bool Voice::render_amp_steady_env(Voice* const voice_arr[], Rows const rows_arr[], int nbr, long nbr_spl)
{
#if defined(__x86_64__)
	if (nbr < 2 || nbr > dsp::VoiceBusMix::MAX_ENV_LANES)
	{
		return false;
	}
	dsp::VoiceBusMix::EnvLane lane_arr[dsp::VoiceBusMix::MAX_ENV_LANES];
	dsp::EnvRCSection const* sec_arr[dsp::VoiceBusMix::MAX_ENV_LANES];
	for (int k = 0; k < nbr; ++k)
	{
		Voice const& voice = *voice_arr[k];
		sec_arr[k] = voice.find_env_mix(nbr_spl);
		// One voice that does not fit sends the whole group to the ramp version, which fills its
		// arrays afresh. Nothing has been mixed at this point, so no voice is heard twice.
		if (sec_arr[k] == nullptr)
		{
			// A morph's gain ramps, most often.
			return render_amp_ramp_env(voice_arr, rows_arr, nbr, nbr_spl);
		}
		Rows const& rows = rows_arr[k];
		lane_arr[k] = dsp::VoiceBusMix::EnvLane { rows._osc1, rows._osc2, rows._sub, voice._amp_gain_end };
	}
	const Buses b = voice_arr[0]->use_buses();
	// The size is rounded up to whole vectors of four doubles: 6 lanes would give (6 + 3) / 4 * 4
	// = 8, leaving room for a full store of the last vector.
	alignas(32) double st_arr[(dsp::VoiceBusMix::MAX_ENV_LANES + 3) / 4 * 4];
	mix_env_lanes_into<false>(b, lane_arr, sec_arr, st_arr, nbr, nbr_spl, nullptr);
	end_env_lanes(voice_arr, st_arr, nbr, nbr_spl);
	return true;
#else
	(void) voice_arr;
	(void) rows_arr;
	(void) nbr;
	(void) nbr_spl;
	return false;
#endif
}

#if defined(__x86_64__)
// The envelopes' states after a lane pass, and each voice's gain taken as reached.
void Voice::end_env_lanes(Voice* const voice_arr[], double const st_arr[], int nbr, long nbr_spl)
{
	for (int k = 0; k < nbr; ++k)
	{
		Voice& voice = *voice_arr[k];
		// Before end_amp, whose decision to release the voice rests on the section the envelope
		// has reached.
		voice._env.end_run(st_arr[k], nbr_spl, nbr_spl < voice._ramp_rest);
		voice.end_amp();
	}
}
#endif

// As render_amp_steady_env, but each gain may move within the block. It relies on the caller's
// check of nbr: the arrays hold MAX_ENV_LANES voices.
bool Voice::render_amp_ramp_env(Voice* const voice_arr[], Rows const rows_arr[], int nbr, long nbr_spl)
{
#if defined(__x86_64__)
	dsp::VoiceBusMix::EnvLane lane_arr[dsp::VoiceBusMix::MAX_ENV_LANES];
	dsp::EnvRCSection const* sec_arr[dsp::VoiceBusMix::MAX_ENV_LANES];
	// A held gain as render_amp_env mixes it, a ramp as shape_vol_env.
	float gain_beg_arr[dsp::VoiceBusMix::MAX_ENV_LANES];
	for (int k = 0; k < nbr; ++k)
	{
		Voice const& voice = *voice_arr[k];
		sec_arr[k] = voice.find_env_ramp_mix(nbr_spl);
		// All or nothing: the voices before this one have only been looked at, not mixed.
		if (sec_arr[k] == nullptr)
		{
			return false;
		}
		Rows const& rows = rows_arr[k];
		lane_arr[k] = dsp::VoiceBusMix::EnvLane { rows._osc1, rows._osc2, rows._sub, voice._amp_gain_end };
		gain_beg_arr[k] = voice._amp_gain_old;
	}
	const Buses b = voice_arr[0]->use_buses();
	alignas(32) double st_arr[(dsp::VoiceBusMix::MAX_ENV_LANES + 3) / 4 * 4];
	mix_env_lanes_into<true>(b, lane_arr, sec_arr, st_arr, nbr, nbr_spl, gain_beg_arr);
	end_env_lanes(voice_arr, st_arr, nbr, nbr_spl);
	return true;
#else
	(void) voice_arr;
	(void) rows_arr;
	(void) nbr;
	(void) nbr_spl;
	return false;
#endif
}

// Leaves the envelope, the gain and the fade in env together. Such a row must be mixed without a
// further gain, unlike the bare one that render_amp_env takes.
void Voice::compute_vol_env(float env[], long nbr_spl)
{
	_env.process_block(env, nbr_spl, nbr_spl < _ramp_rest);
	shape_vol_env(env, nbr_spl);
}

void Voice::shape_vol_env(float env[], long nbr_spl)
{
	CpuOpt::scale_1_vlrauto(env, nbr_spl, _amp_gain_old, _amp_gain_end);
	if (_steal_left > 0)
	{
		// A raised cosine, down to 0 on the fade's last sample: a straight
		// ramp's corners would still be heard on a soft, low note.
		const double w = M_PI / double(_fade_len);
		// With a fade of 100 samples and 30 left, done is 70: the first sample takes j = 71 and
		// the thirtieth j = 100, where the factor is 0. Halfway, at j = 50, it is 0.5.
		const long done = _fade_len - _steal_left;
		for (long i = 0; i < nbr_spl; ++i)
		{
			// Held at the fade's end: beyond it the cosine would rise again and bring the old
			// sound back.
			const long j = std::min(done + i + 1, _fade_len);
			env[i] *= float(0.5 + 0.5 * std::cos(w * double(j)));
		}
	}
}

// Only filter 0 is designed; filter 1 takes its coefficients and keeps its own history. Changes of
// the design end here so that the lanes get them too.
void Voice::copy_filter_1_to_2()
{
	_filter_arr[1].copy_design(_filter_arr[0]);
	put_filter_eq_to_lanes();
}

void Voice::free_filter_lanes()
{
	_core_ptr->free_filter_lanes(*this);
}

// Inline: a moving cutoff redesigns the filters at every tick.
inline void Voice::put_filter_eq_to_lanes()
{
	// While the core's bank holds this voice's filters, it has coefficients of its own, and a new
	// cutoff would not be heard without this copy. The voice at place 1 of a half owns lanes 2 and
	// 3.
	if (_filter_lanes_ptr != nullptr)
	{
		const int pos = SynthCore::get_filter_lane_pos(_filter_lane);
		_filter_lanes_ptr->put_eq(pos, _filter_arr[0]);
		_filter_lanes_ptr->put_eq(pos + 1, _filter_arr[1]);
	}
}

void Voice::design_filter()
{
	if (_core_ptr != nullptr)
	{
		_core_ptr->use_filter_memo().design(_filter_arr[0]);
	}
	else
	{
		_filter_arr[0].update_eq();
	}
	copy_filter_1_to_2();
}

// Redesigns only on a real change: the copies notify on every block while an
// envelope or LFO runs, even when the value stays.
void Voice::update_filter(bool cutoff_flag, bool reso_flag)
{
	bool design_flag = false;
	if (cutoff_flag)
	{
		// The copy itself, not through the table, which a block need not read.
		const float v = float(_cutoff.get_val());
		if (v != _filter_arr[0].get_freq())
		{
			_filter_arr[0].set_freq(v);
			// The sub's filter follows the same cutoff, but not the resonance set below.
			_sub.set_filter_freq(v);
			design_flag = true;
		}
	}
	if (reso_flag)
	{
		const float v = get_phantom_val(ParamIndex_RESO);
		if (v != _filter_arr[0].get_reso() || v != _filter_arr[0].get_q())
		{
			_filter_arr[0].set_reso(v);
			_filter_arr[0].set_q(v);
			design_flag = true;
		}
	}
	if (design_flag)
	{
		design_filter();
	}
}

void Voice::update_sub_brightness()
{
	_sub.set_brightness(get_phantom_val(ParamIndex_SUB_BRIGHTNESS));
}

void Voice::update_sub_gain()
{
	_sub.set_amp(get_phantom_val(ParamIndex_SUB_GAIN));
}

void Voice::update_sub_transp_coarse()
{
	// Semitones to a factor: 12 gives 2, -12 gives 0.5. Coarse and fine are kept as separate
	// factors, so that a change of one leaves the other's exponential alone.
	_sub_coarse = float(std::exp2(double(get_phantom_val(ParamIndex_SUB_TRANSP_COARSE)) / 12));
	update_sub_osc_freq();
}

void Voice::update_sub_transp_fine()
{
	_sub_fine = float(std::exp2(double(get_phantom_val(ParamIndex_SUB_TRANSP_FINE)) / 12));
	update_sub_osc_freq();
}

void Voice::update_sub_osc_freq()
{
	// With _note_freq at 110, a coarse factor of 2 and a fine factor of 1, the sub runs at 220.
	_sub.set_osc_freq(_note_freq * _sub_coarse * _sub_fine);
}

void Voice::update_noise_gain()
{
	_noise.set_volume(get_phantom_val(ParamIndex_NOISE_GAIN));
}

void Voice::update_noise_color()
{
	const float v = get_phantom_val(ParamIndex_NOISE_COLOR);
	// A running modulator reports a change even where the value stays, so an equal colour is not
	// set again.
	if (v != _noise.get_color())
	{
		_noise.set_color(v);
	}
}

void Voice::update_noise_bal()
{
	_noise.set_balance(get_phantom_val(ParamIndex_NOISE_BAL));
}

void Voice::update_osc_spread()
{
	update_sb_matrix();
}

void Voice::update_osc_bal()
{
	const float v = get_phantom_val(ParamIndex_OSC_BAL);
	// Balance moves one oscillator towards the other's channel. At 0.25 the first keeps 0.75 of
	// itself and sends 0.25 to the second channel; at -0.25 the second does so towards the first.
	// At 0 both forms give the identity.
	if (v >= 0)
	{
		_bal_matrix = dsp::StereoLevel { 1 - v, v, 0, 1 };
	}
	else
	{
		_bal_matrix = dsp::StereoLevel { 1, 0, -v, 1 + v };
	}
	update_sb_matrix();
}

// A crossfade between the balance matrix and the same with its inputs exchanged.
void Voice::update_sb_matrix()
{
	const float s = get_phantom_val(ParamIndex_OSC_SPREAD);
	const dsp::StereoLevel& m = _bal_matrix;
	// With the identity as balance and a spread of 0.25, d1 is -0.25 and d2 is 0.25, so the result
	// is 0.75, 0.25, 0.25, 0.75. A spread of 1 exchanges the two oscillators.
	const float d1 = (m._r2l - m._l2l) * s;
	const float d2 = (m._r2r - m._l2r) * s;
	_mix_cur = dsp::StereoLevel { m._l2l + d1, m._l2r + d2, m._r2l - d1, m._r2r - d2 };
}

void Voice::update_vca()
{
	// The amount sets how far the squared velocity counts. At velocity 0.5 the square is 0.25: an
	// amount of 0 leaves the gain as it is, 0.5 multiplies it by 0.625 and 1 by 0.25.
	const float amount = float(_vca.get_amount());
	_amp_gain = get_phantom_val(ParamIndex_VCA) * (1 + amount * (_velo_sq - 1));
}

void Voice::update_env(Category cat, int index)
{
	// This setting is now up to date, so apply_mod_changes need not read it again later.
	_env_todo &= ~(uint32_t(1) << mod_bit(cat, index));
	if (cat == Category_OSC_1 || cat == Category_OSC_2)
	{
		// The category doubles as the oscillator's index, so the two oscillator categories must
		// stay 0 and 1.
		_osc_arr[cat].update_env(OscWrapperMulti::PhantomIndex(index));
	}
	else
	{
		_phantom_arr[index]->update_adsr();
	}
}

void Voice::update_lfo(Category cat, int index)
{
	_lfo_todo &= ~(uint32_t(1) << mod_bit(cat, index));
	if (cat == Category_OSC_1 || cat == Category_OSC_2)
	{
		_osc_arr[cat].update_lfo(OscWrapperMulti::PhantomIndex(index));
	}
	else
	{
		_phantom_arr[index]->update_lfo();
	}
}

void Voice::apply_mod_changes()
{
	// LFO before envelope, as the core's tick updated a master's copies.
	for (uint32_t mask = _lfo_todo; mask != 0; mask &= mask - 1)
	{
		// The loop walks a copy of the mask, since update_lfo clears the same bit in _lfo_todo
		// while it runs.
		const int bit = std::countr_zero(mask);
		update_lfo(mod_bit_cat(bit), mod_bit_index(bit));
	}
	for (uint32_t mask = _env_todo; mask != 0; mask &= mask - 1)
	{
		const int bit = std::countr_zero(mask);
		update_env(mod_bit_cat(bit), mod_bit_index(bit));
	}
}

void Voice::set_filter_type(ParamFilterType::Mode mode)
{
	_filter_arr[0].set_type(map_filter_type(mode));
	_filter_arr[0].update_eq();
	// Filter 1 and any lanes in the core's bank still have the old type's coefficients until this
	// call.
	copy_filter_1_to_2();
}

void Voice::set_sub_filter_type(ParamFilterType::Mode mode)
{
	_sub.set_filter_type(map_filter_type(mode));
}

void Voice::set_noise_stereo(bool stereo_flag)
{
	_noise.set_stereo(stereo_flag);
}

void Voice::set_autogain(int osc, double amount)
{
	_osc_arr[osc].set_autogain(amount);
}

void Voice::set_loop(int osc, bool loop_flag)
{
	_osc_arr[osc].set_loop(loop_flag);
}

void Voice::set_playback_mode(int osc, ParamOscPbkMode::Mode mode)
{
	_osc_arr[osc].set_playback_mode(mode, ! _active_flag);
}

void Voice::set_sync_style(int osc, ParamOscSyncStyle::Mode style)
{
	_osc_arr[osc].set_sync_style(style, ! _active_flag);
}

void Voice::set_sample_data(int osc, SampleData const& data, float sample_freq)
{
	OscWrapperMulti& o = _osc_arr[osc];
	if (_active_flag)
	{
		// Samples are compared by address, not by content.
		if (o.get_sample_data() == &data)
		{
			// The sample it plays after all: nothing waits.
			_swap_arr[osc]._pending_flag = false;
			return;
		}
		fade_out_for_sample(osc, &data, sample_freq);
		return;
	}
	o.set_sample_data(data, sample_freq);
}

void Voice::remove_sample_data(int osc)
{
	// An oscillator without a sample has nothing to fade, so the rest of the voice plays on.
	if (_active_flag && _osc_arr[osc].has_sample())
	{
		fade_out_for_sample(osc, nullptr, 0);
		return;
	}
	_osc_arr[osc].remove_sample_data();
}

void Voice::fade_out_for_sample(int osc, SampleData const* data_ptr, float sample_freq)
{
	// Only the new sample's address is kept, so the sample must live until the fade has ended. A
	// further change before then replaces this one; a null address stands for removal.
	_swap_arr[osc] = SampleSwap { true, data_ptr, sample_freq };
	// A fade already under way serves for the sample too, and a note waiting behind it then starts
	// on the new one. A fade begun here has no note behind it, so process_block releases the voice
	// at its end.
	if (_steal_left <= 0)
	{
		_steal_left = _sample_fade_len;
		_fade_len = _sample_fade_len;
		_note_waiting_flag = false;
	}
}

// Carries out the changes put off while the voice sounded. Each is cleared as it is taken, so the
// second call, from release after process_block has made the first, does nothing.
void Voice::apply_sample_swaps()
{
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		SampleSwap& swap = _swap_arr[osc];
		if (! swap._pending_flag)
		{
			continue;
		}
		swap._pending_flag = false;
		if (swap._data_ptr != nullptr)
		{
			_osc_arr[osc].set_sample_data(*swap._data_ptr, swap._sample_freq);
		}
		else
		{
			_osc_arr[osc].remove_sample_data();
		}
	}
}
