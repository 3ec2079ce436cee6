/*
 * Plays one oscillator's sample through one of three interchangeable players, chosen by playback
 * mode and sync style. Eight modulated parameter copies feed it: each reports a change as a bit,
 * and tick turns the collected bits into new pitches, sync start and sync speed, pushed to the
 * current player alone. A player that becomes current therefore needs update_cur_osc before it
 * renders. Resets and retriggers are only flagged when asked for and take effect in the next tick,
 * after the parameters have settled.
 */
#include "synth/engine/OscWrapperMulti.h"

#include "synth/effects/CpuOpt.h"
#include "synth/params/FullJxvParamBase.h"
#include "synth/effects/ScratchBufArray.h"

#include "basic/round_int.h"
#include "mppi/host/PluginInternal.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double PITCH_PER_SEMITONE = 65536.0 / 12;
// MIDI note 0, the zero of the oscillator's fixed-point pitches.
const double NOTE_0_FREQ = 440 * std::exp2(-69.0 / 12);
// The rate at which the factory programs were voiced.
constexpr double VOICED_FREQ = 44100;
// A link weaker than this counts as none, so that pitch changes skip the values it would move.
constexpr float LINK_MIN = 1e-9f;

// From semitones to 1/65536 octave, rounded: 12 gives 65536 and 7 gives 38229.
int64_t conv_semitones(double pitch)
{
	return basic::round_int(pitch * PITCH_PER_SEMITONE);
}

}  // namespace

OscWrapperMulti::OscWrapperMulti()
:	_cur_osc_ptr(&_osc_step)
{
	_phantom_arr[PhantomIndex_MASTER_COARSE] = &_master_coarse;
	_phantom_arr[PhantomIndex_MASTER_FINE] = &_master_fine;
	_phantom_arr[PhantomIndex_SLAVE_COARSE] = &_slave_coarse;
	_phantom_arr[PhantomIndex_SLAVE_FINE] = &_slave_fine;
	_phantom_arr[PhantomIndex_SYNC_POS] = &_sync_pos_param;
	_phantom_arr[PhantomIndex_SYNC_SPEED] = &_sync_speed_param;
	_phantom_arr[PhantomIndex_LINK_PITCH] = &_link_pitch;
	_phantom_arr[PhantomIndex_LINK_SPEED] = &_link_speed;
	for (ParamPhantomBase* phantom_ptr : _phantom_arr)
	{
		_tick_set.add(*phantom_ptr);
	}
}

void OscWrapperMulti::init(mppi::PluginInternal& pi, FullJxvParamBase** param_arr)
{
	mppi::TimeUnit& time_unit = pi.get_time_unit();
	// In the order of PhantomIndex, as param_arr must be. Coarse and fine share a bit because one
	// update sums them both.
	static constexpr Change change_arr[PhantomIndex_NBR_ELT] = {
		Change_PITCH, Change_PITCH, Change_SLAVE, Change_SLAVE,
		Change_SYNC_POS, Change_SYNC_SPEED, Change_LINK_PITCH, Change_LINK_SPEED
	};
	for (int index = 0; index < PhantomIndex_NBR_ELT; ++index)
	{
		// The observers are in place before the master parameters are set, so a change reported
		// during that step already lands in the mask.
		_change_bit_arr[index].set_mask(_change_mask, change_arr[index]);
		_phantom_arr[index]->set_observer(&_change_bit_arr[index]);
	}
	for (int index = 0; index < PhantomIndex_NBR_ELT; ++index)
	{
		_phantom_arr[index]->set_master_param(*param_arr[index], time_unit);
	}
	for (int index = 0; index < PhantomIndex_NBR_ELT; ++index)
	{
		pi.register_tempo(*_phantom_arr[index]);
	}
}

void OscWrapperMulti::set_sample_freq(float fs)
{
	// The pitches are logarithms of the rate: only a rate can be taken.
	if (! (fs > 0 && std::isfinite(fs)))
	{
		return;
	}
	_sample_freq = fs;
	_autogain.set_sample_freq(fs);
	for (ParamPhantomBase* phantom_ptr : _phantom_arr)
	{
		phantom_ptr->set_sample_freq(fs);
	}
	// First, because the two pitch updates read the offset and the limit it works out.
	update_ref_pitch();
	update_pitch_transp();
	update_pbk_transp();
	// The speed is counted in samples per output sample: it follows the rate.
	update_sync_spd();
}

void OscWrapperMulti::clear_buffers()
{
	_osc_step.clear_buffers();
	_osc_fade.clear_buffers();
	_osc_norm.clear_buffers();
	for (ParamPhantomBase* phantom_ptr : _phantom_arr)
	{
		phantom_ptr->clear_buffers();
	}
}

// Asks for a full restart at the next tick: all eight parameter copies, the autogain and the play
// position.
void OscWrapperMulti::kill_ramps()
{
	_reset_flag = true;
	_retrig_flag = true;
}

// Lighter than kill_ramps: the next tick restarts the sync position and speed copies and the play
// position, while the pitch and link copies run on.
void OscWrapperMulti::reset_sync_pos()
{
	_retrig_flag = true;
}

void OscWrapperMulti::note_on(float velo, int note)
{
	for (ParamPhantomBase* phantom_ptr : _phantom_arr)
	{
		phantom_ptr->note_on(note, velo);
	}
}

void OscWrapperMulti::note_off()
{
	for (ParamPhantomBase* phantom_ptr : _phantom_arr)
	{
		phantom_ptr->note_off();
	}
}

void OscWrapperMulti::set_keyboard_pitch(float pitch)
{
	_kbd_pitch = pitch;
	update_pitch_transp();
}

void OscWrapperMulti::set_sample_data(SampleData const& data, float sample_freq)
{
	// Only the address is kept, so the data must outlive its use here, until another sample
	// replaces it or remove_sample_data is called.
	_sample_ptr = &data;
	OscWrapperInterface* const osc_arr[] = { &_osc_step, &_osc_fade, &_osc_norm };
	for (OscWrapperInterface* osc_ptr : osc_arr)
	{
		// All three players take the sample, so a later change of mode or style needs no reload.
		// Their positions return to zero, as the old ones could lie past the end of a shorter
		// sample.
		osc_ptr->set_sample_data(data);
		osc_ptr->set_slave_pos(basic::FixedPoint());
		osc_ptr->set_sync_pos(basic::FixedPoint());
	}
	_sample_len = data._len_arr[0];
	_sample_freq_spl = sample_freq;
	update_ref_pitch();
	update_pitch_transp();
	update_pbk_transp();
	// Start and speed depend on the sample's length and rate.
	update_sync_pos_start();
	update_sync_spd();
}

void OscWrapperMulti::remove_sample_data()
{
	// The null pointer is what stops the pitch pushes and makes render_block_other clear its
	// output; the players themselves are not told.
	_sample_ptr = nullptr;
	_sample_len = -1;
}

void OscWrapperMulti::set_playback_mode(ParamOscPbkMode::Mode mode, bool late_flag)
{
	_pbk_mode = mode;
	if (mode == ParamOscPbkMode::Mode_NORMAL)
	{
		// The slave's own transposition drops out here; with the link taken as 1 outside sync
		// mode, the sample simply follows the master pitch.
		_slave_transp_factor = 0;
		_cur_osc_ptr = &_osc_norm;
	}
	else
	{
		_slave_transp_factor = 1;
		_cur_osc_ptr = _sync_osc_ptr;
	}
	// The link's meaning changed: read it again at the next tick.
	_change_mask |= uint32_t(1) << Change_LINK_PITCH;
	take_cur_osc(late_flag);
}

void OscWrapperMulti::set_sync_style(ParamOscSyncStyle::Mode style, bool late_flag)
{
	if (style == ParamOscSyncStyle::Mode_FADE)
	{
		_sync_osc_ptr = &_osc_fade;
	}
	else if (style == ParamOscSyncStyle::Mode_STEP)
	{
		_sync_osc_ptr = &_osc_step;
	}
	_sync_style = style;
	// In normal mode the style is only remembered in _sync_osc_ptr, and set_playback_mode picks it
	// up on leaving that mode.
	if (_pbk_mode == ParamOscPbkMode::Mode_SYNC)
	{
		_cur_osc_ptr = _sync_osc_ptr;
	}
	take_cur_osc(late_flag);
}

// What update_cur_osc() pushes comes from the wrapper's own values, which a
// later push reads as they are then: pushed late, before the oscillator
// renders, it holds what pushed now would.
void OscWrapperMulti::take_cur_osc(bool late_flag)
{
	if (late_flag)
	{
		_cur_osc_late_flag = true;
	}
	else
	{
		// An immediate push also covers one that was still waiting.
		_cur_osc_late_flag = false;
		update_cur_osc();
	}
}

void OscWrapperMulti::update_env(PhantomIndex index)
{
	_phantom_arr[index]->update_adsr();
}

void OscWrapperMulti::update_lfo(PhantomIndex index)
{
	_phantom_arr[index]->update_lfo();
}

bool OscWrapperMulti::process_block(float out[], long nbr_spl)
{
	// The players write integers, which the autogain turns into the float output; nbr_spl must not
	// exceed MAX_LEN.
	alignas(16) int spl_arr[ScratchBufArray::MAX_LEN];
	const bool spl_flag = render_block(spl_arr, out, nbr_spl);
	if (spl_flag)
	{
		_autogain.process_block(out, spl_arr, nbr_spl);
	}
	return spl_flag;
}

void OscWrapperMulti::check_and_fix_slave_pos()
{
	basic::FixedPoint pos;
	_cur_osc_ptr->get_slave_pos(pos);
	const basic::FixedPoint fixed = wrap_pos(pos, _sample_len);
	// Written back only if wrapping moved it, compared on the raw value so that the fraction
	// counts too.
	if (fixed.get_raw() != pos.get_raw())
	{
		_cur_osc_ptr->set_slave_pos(fixed);
	}
}

// Any other way of playing, or no sample: without one out is cleared instead
// and the answer is false.
bool OscWrapperMulti::render_block_other(int spl_arr[], float out[], long nbr_spl, long rest, bool span_start_flag)
{
	if (_sample_ptr == nullptr)
	{
		CpuOpt::clear(out, nbr_spl);
		return false;
	}
	// Before rendering, so that the read head starts the block inside the sample. The sync
	// position moves on after it, and so reaches the player for the next block.
	check_and_fix_slave_pos();
	_cur_osc_ptr->process_block(spl_arr, nbr_spl);
	if (advance_sync_pos(nbr_spl, rest))
	{
		_cur_osc_ptr->set_sync_pos(_sync_pos);
	}
	add_denormal_step(spl_arr, span_start_flag);
	return true;
}

void OscWrapperMulti::update_ref_pitch()
{
	if (_sample_ptr == nullptr)
	{
		return;
	}
	// A sample without a known rate plays at the engine's rate.
	const double ratio = (_sample_freq_spl > 0) ? double(_sample_freq_spl) / _sample_freq : 1.0;
	// The distance between the two rates in 1/65536 octave: a 22050 Hz sample in a 44100 Hz engine
	// gives -65536, one octave down.
	_sample_pitch_offset = basic::round_int(std::log2(ratio) * 65536);
	const int base = basic::round_int(std::log2(_sample_freq * 0.5 / NOTE_0_FREQ) * 65536);
	_osc_step.set_base_pitch(base);
	_osc_fade.set_base_pitch(base);
	// The factory sounds were made at 44.1 kHz: the crossfade's restarts
	// jump at most as far as they do there.
	static const int ref_base = basic::round_int(std::log2(VOICED_FREQ * 0.5 / NOTE_0_FREQ) * 65536);
	_osc_fade.set_fade_ref_base_pitch(ref_base);
	// One step under the internal Nyquist pitch, the highest that update_pitch_transp hands to a
	// player.
	_master_pitch_limit = base - 1;
}

void OscWrapperMulti::update_pitch_transp()
{
	_master_pitch = get_phantom_val(PhantomIndex_MASTER_COARSE) + get_phantom_val(PhantomIndex_MASTER_FINE) + _kbd_pitch;
	// Stored without the limit, which applies to the pushed value alone. The linked slave pitch
	// and speed below work from the unlimited pitch in semitones.
	_master_pitch_fix = conv_semitones(_master_pitch);
	if (_sample_ptr != nullptr)
	{
		_cur_osc_ptr->set_master_pitch(int(std::min(_master_pitch_fix, _master_pitch_limit)));
	}
	if (_pitch_link_flag)
	{
		update_pbk_transp();
	}
	if (_speed_link_flag)
	{
		update_sync_spd();
	}
}

void OscWrapperMulti::update_pbk_transp()
{
	const double transp = get_phantom_val(PhantomIndex_SLAVE_COARSE) + get_phantom_val(PhantomIndex_SLAVE_FINE);
	// Note 60 is the link's pivot, where it adds nothing. With a transposition of 7, a master
	// pitch of 72 and a link of 0.5, the slave stands at 7 + 6 = 13 semitones, stored as 70997.
	// The sample's rate offset is added only in the push.
	_slave_pitch = conv_semitones(transp * _slave_transp_factor + (_master_pitch - 60) * double(_pitch_link));
	if (_sample_ptr != nullptr)
	{
		_cur_osc_ptr->set_slave_pitch(int(std::min(_slave_pitch + _sample_pitch_offset, SLAVE_PITCH_MAX)));
	}
}

void OscWrapperMulti::update_p2pr()
{
	// Outside sync mode the link parameter is ignored and the sample tracks the master pitch in
	// full.
	_pitch_link = (_pbk_mode == ParamOscPbkMode::Mode_SYNC) ? get_phantom_val(PhantomIndex_LINK_PITCH) : 1.0f;
	_pitch_link_flag = (std::fabs(_pitch_link) >= LINK_MIN);
	update_pbk_transp();
}

void OscWrapperMulti::update_sync_spd()
{
	if (_sample_ptr != nullptr)
	{
		const double link = double(get_phantom_val(PhantomIndex_LINK_SPEED));
		// Without a link the power is 1, exactly: most programs link nothing,
		// and a moving speed asks at every tick.
		const double x = (_master_pitch - 60) * link * M_LN2 / 12;
		// The exponential equals 2 to the power of (pitch - 60) * link / 12. A 22050 Hz sample at
		// 44100 Hz with a speed of 1, a pitch of 72 and a link of 1 gives 0.5 * 1 * 2 = 1 sample
		// per output sample.
		const double speed = double(_sample_freq_spl) / _sample_freq
			* get_phantom_val(PhantomIndex_SYNC_SPEED)
			* ((x == 0) ? 1.0 : std::exp(x));
		_sync_speed = basic::FixedPoint::from_double(speed);
	}
	_cur_osc_ptr->set_sync_speed(_sync_speed);
}

void OscWrapperMulti::update_p2spsl()
{
	// The flag tells update_pitch_transp whether a new pitch must also renew the speed.
	_speed_link_flag = (std::fabs(get_phantom_val(PhantomIndex_LINK_SPEED)) >= LINK_MIN);
	update_sync_spd();
}

void OscWrapperMulti::update_sync_pos_start()
{
	if (_sample_ptr != nullptr)
	{
		// The parameter is a fraction of the length: 0.25 of 1000 samples starts at 250. The
		// running position stays where it is until the next retrigger.
		_sync_start = basic::FixedPoint::from_double(double(_sample_len) * get_phantom_val(PhantomIndex_SYNC_POS));
	}
}

// Brings a newly chosen player up to date, since pitches and speed went only to the one before it.
// The slave pitch is pushed explicitly, as update_pitch_transp does so only with a link.
void OscWrapperMulti::update_cur_osc()
{
	update_pitch_transp();
	update_pbk_transp();
	_cur_osc_ptr->set_sync_speed(_sync_speed);
}

basic::FixedPoint OscWrapperMulti::wrap_pos_outside(basic::FixedPoint pos, int64_t len)
{
	const int64_t i = pos.get_int_val();
	// The remainder keeps the sign of i, hence the added length: with a length of 10, -3 becomes
	// -3, then 7, and 23 becomes 3. The fraction is kept, and an empty or missing sample gives 0.
	const int64_t w = (len > 0) ? ((i % len) + len) % len : 0;
	pos.set_int_val(int32_t(w));
	return pos;
}

// The copies a reset restarts, then those a retrigger restarts.
template <class F>
void OscWrapperMulti::for_each_restarted(F fnc)
{
	if (_reset_flag)
	{
		// The pitch and link copies; 4 and 5, the sync position and speed, belong to the
		// retrigger. kill_ramps raises both flags and so reaches all eight, each once.
		for (int index : { 0, 1, 2, 3, 6, 7 })
		{
			fnc(*_phantom_arr[index]);
		}
	}
	if (_retrig_flag)
	{
		fnc(*_phantom_arr[PhantomIndex_SYNC_POS]);
		fnc(*_phantom_arr[PhantomIndex_SYNC_SPEED]);
	}
}

// In this order: the speed's link reads the pitch.
void OscWrapperMulti::apply_changes(uint32_t changed)
{
	auto has = [changed] (Change c) { return (changed & (uint32_t(1) << c)) != 0; };
	if (has(Change_PITCH))
	{
		update_pitch_transp();
	}
	if (has(Change_SLAVE))
	{
		update_pbk_transp();
	}
	if (has(Change_SYNC_POS))
	{
		update_sync_pos_start();
	}
	if (has(Change_SYNC_SPEED))
	{
		update_sync_spd();
	}
	if (has(Change_LINK_PITCH))
	{
		update_p2pr();
	}
	if (has(Change_LINK_SPEED))
	{
		update_p2spsl();
	}
}

void OscWrapperMulti::tick(long nbr_spl)
{
	// Envelopes restart before the tick, so that it already runs them from their start, and the
	// copies settle after it. Both passes need the flags, which are therefore cleared only further
	// down.
	for_each_restarted([] (ParamPhantomBase& p) { p.restart_env(); });
	_tick_set.tick(nbr_spl);
	for_each_restarted([] (ParamPhantomBase& p) { p.settle(); });

	if (_change_mask != 0)
	{
		// Taken and cleared before the updates run, so that a bit raised during them is kept for
		// the next tick.
		const uint32_t changed = _change_mask;
		_change_mask = 0;
		apply_changes(changed);
	}

	if (_reset_flag)
	{
		_reset_flag = false;
		_autogain.clear_buffers();
	}
	// After apply_changes, so that the note starts from a _sync_start that includes the sync
	// position just settled. The start goes to the wrapper's running position as well as the
	// player's, or the next advance would carry on from the old one.
	if (_retrig_flag)
	{
		_retrig_flag = false;
		_sync_pos = _sync_start;
		_cur_osc_ptr->set_sync_pos(_sync_start);
		_cur_osc_ptr->set_slave_pos(_sync_start);
		_cur_osc_ptr->trig(_sync_start);
		_cur_osc_ptr->clear_buffers();
	}
}
