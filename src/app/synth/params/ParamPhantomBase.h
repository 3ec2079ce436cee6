#pragma once

#include "synth/params/DenormMemo.h"
#include "synth/params/FullJxvParamBase.h"

#include "dsp/AdsrLin.h"
#include "dsp/LfoModule.h"
#include "dsp/ParamInertia.h"
#include "mppi/modulation/LfoParamBase.h"
#include "mppi/modulation/ModWakeFlag.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/NotifierInterface.h"
#include "mppi/params/TempoParamBase.h"

#include <atomic>
#include <bit>
#include <cstdint>

namespace mppi
{
class NormalizedParamInterface;
class TimeUnit;
}

// One voice's copy of a modulated parameter: it follows the master's
// description value through a smoothing of its own, runs its own envelope and
// (unless the LFO is free-running) its own LFO, both restarted by the voice's
// notes, reads the MIDI modulation of the voice's key, and combines them with
// compute_val as the master's modifier would. Every new value is told to the
// observer (the voice).
//
// Audio thread only, after set_master_param; the master must outlive it.
// Nothing here allocates, locks or waits.
class ParamPhantomBase
:	public mppi::TempoParamBase
,	public mppi::LfoParamBase
,	public mppi::NotifierInterface
{
public:
	// Below this magnitude an LFO depth or envelope amount is off.
	static constexpr float AMOUNT_MIN = 0.001f;
	// Resync settings from here on leave the LFO free-running.
	static constexpr float FREE_RUN_MIN = 0.99f;

	ParamPhantomBase();
	ParamPhantomBase(ParamPhantomBase const& other) = delete;
	ParamPhantomBase& operator=(ParamPhantomBase const& other) = delete;
	~ParamPhantomBase() override = default;

	void set_master_param(FullJxvParamBase& master, mppi::TimeUnit& time_unit);
	// Raised by every call that can set the copy moving; null: none.
	// mask_ptr: where the owner learns which of its copies woke, bit: this
	// copy's; null: the flag alone tells.
	void set_wake(mppi::ModWakeFlag* wake_ptr, std::atomic<uint32_t>* mask_ptr = nullptr, uint32_t bit = 0)
	{
		_wake_ptr = wake_ptr;
		_wake_mask_ptr = mask_ptr;
		_wake_bit = bit;
		wake();
	}
	// Null before set_master_param.
	mppi::NormalizedParamInterface const* get_master_param_ptr() const;
	// The envelope, the LFO and the smoothing, so every time lasts as long in
	// seconds at any rate.
	void set_sample_freq(float fs);
	void set_inertia_time(float t);

	void note_on(int key, float velo);
	void note_off();
	void tick(long nbr_spl)
	{
		// Most copies of a voice neither move nor modulate in a block: they
		// cost a look at the master's change count.
		if (! is_idle() || _param_ptr->get_change_count() != _master_change_cnt)
		{
			tick_busy(nbr_spl);
		}
	}
	// The same without the look, for a copy likely to move: a tick at rest
	// does nothing anyway.
	void tick_moving(long nbr_spl) { tick_busy(nbr_spl); }
	// tick_moving, then ! is_at_rest(). Inline for a copy that only glides
	// to a target its master holds still: while a morph moves, every voice
	// has several, at every tick.
	bool tick_moving_busy(long nbr_spl)
	{
		if (_adsr_active_flag | _lfo_active_flag)
		{
			// Neither stops in a tick, nor in the observer's notify.
			tick_busy(nbr_spl);
			return true;
		}
		if (! _reread_flag && ! (_lfo_amount > 0) && _inertia.is_ramping())
		{
			mppi::NormalizedParamInterface const& param = use_master_param();
			if (param.get_change_count() == _master_change_cnt)
			{
				_param_ptr = &param;
				_inertia.tick(nbr_spl);
				_dirty_flag = false;
				_val = compute_val(_inertia.get_val(), 0.0f, 0.0f);
				notify_observer();
				return _inertia.is_ramping();
			}
		}
		tick_busy(nbr_spl);
		return ! is_idle();
	}
	// tick would do nothing until the master's change count moves or the
	// wake flag is raised.
	bool is_at_rest() const { return is_idle(); }
	void kill_ramps();
	// kill_ramps in two steps around the first tick of a note that starts
	// from silence: the envelope's attack restarts from 0 before the tick
	// advances it, so the attack runs from the note's own first sample
	// however long that first block is; the smoothing comes to rest after
	// the tick has read the master.
	void restart_env();
	void settle();
	void clear_buffers();

	// Copy the master's settings as modulated for this voice's key.
	void update_lfo();
	virtual void update_adsr();

	// mppi::TempoParamBase
	void update_time() override;
	// mppi::LfoParamBase: the own LFO's phase.
	void set_phase(float phase) override;
	double get_cur_phase() const override;
	// Where the own LFO restarts at a note.
	double get_start_phase() const override { return _lfo_phase; }

	// The voice's plain value.
	double get_val() const { return _val; }
	int get_key() const { return _key; }
	bool is_lfo_free() const { return _lfo_free_flag; }

protected:
	FullJxvParamBase& use_master() const { return *_master_ptr; }
	// Inline: every tick of a moving copy starts with it.
	mppi::NormalizedParamInterface const& use_master_param() const { return _master_ptr->use_param(); }
	mppi::TimeUnit const& use_time_unit() const { return *_time_unit_ptr; }
	float get_lfo_amount() const { return _lfo_amount; }
	float get_adsr_amount() const { return _adsr_amount; }
	float get_midi_mod() const { return _midi_mod; }
	bool is_env_active() const { return _adsr_active_flag; }
	// The master description's plain range, for clip.
	void take_master_range();
	double clip(double val) const { return (val < _val_min) ? _val_min : (val > _val_max) ? _val_max : val; }
	// The master's denormalize_val of base: an LFO or an envelope moves a
	// copy at every tick while its base stays. The master's mapping is
	// taken as fixed once bound, as its range is.
	double denormalize_base(float base) const
	{
		return _denorm_memo.get(base, [this] () -> mppi::NormalizedParamInterface const& { return use_master_param(); });
	}
	// The kinds of copy for convert_shared, each with its own conversion.
	enum ConvKind
	{
		ConvKind_MUL_EXP = 0,
		ConvKind_ADDITIVE_1,
		ConvKind_ADDITIVE_50,
		ConvKind_VCA,

		ConvKind_NBR_ELT
	};
	static_assert(ConvKind_NBR_ELT <= FullJxvParamBase::NBR_VOICE_CONV_KINDS, "a memo per kind");
	// conv(base, x) as the last copy of the same master and kind with the
	// same base and x as bits worked it out, or worked out here and kept
	// for the next: while a morph moves a base, every voice without a
	// modulation of its own converts the same numbers at every tick. conv
	// must depend on nothing else but the master's mapping and range.
	template <ConvKind KIND, class F>
	double convert_shared(float base, float x, F conv) const
	{
		FullJxvParamBase::VoiceConvMemo& memo = use_master().use_voice_conv_memo(KIND);
		const uint32_t base_bits = std::bit_cast<uint32_t>(base);
		const uint32_t x_bits = std::bit_cast<uint32_t>(x);
		if (base_bits == memo._base_bits && x_bits == memo._exp_bits)
		{
			return memo._val;
		}
		const double val = conv(base, x);
		memo._base_bits = base_bits;
		memo._exp_bits = x_bits;
		memo._val = val;
		return val;
	}

	// Beats to seconds, with the endless sustain from 256 beats on.
	double conv_beats_to_sec(double beats) const;
	double conv_sus_beats_to_sec(double beats) const;

private:
	virtual void set_master_param_post() = 0;
	// base: the smoothed normalized value; lfo and env before their amounts.
	virtual double compute_val(float base, float lfo, float env) const = 0;

	void recompute();
	void tick_busy(long nbr_spl);
	// Whether a reread must take every setting: the first, or another key
	// or tempo than the last one's (a setting may follow the key, and a
	// time is converted at the tempo). Takes the key and tempo.
	bool take_read_context(int& key, double& tempo) const;
	void wake()
	{
		if (_wake_mask_ptr != nullptr)
		{
			_wake_mask_ptr->fetch_or(_wake_bit, std::memory_order_relaxed);
		}
		if (_wake_ptr != nullptr)
		{
			_wake_ptr->raise();
		}
	}
	bool is_idle() const
	{
		return ! (_reread_flag | _dirty_flag | _adsr_active_flag | _lfo_active_flag)
			&& ! (_lfo_amount > 0) && ! _inertia.is_ramping();
	}

	// What a tick of a moving copy reads, first, next to the bases (whose
	// observer it tells): the master, the value, the modulation and the
	// range on the first two cache lines, then the own LFO, whose output
	// stages and shape open the third; the settings after.
	FullJxvParamBase* _master_ptr = nullptr;
	// The master's value, taken at the last full tick (set once a reread ran).
	mppi::NormalizedParamInterface const* _param_ptr = nullptr;
	double _val = 0.0;
	float _lfo_sign = 1.0f;
	float _lfo_amount = 0.0f;
	float _adsr_amount = 0.0f;
	float _midi_mod = 0.0f;
	// The master's change count at the last read; a new key or master reads anyway.
	unsigned int _master_change_cnt = 0;
	bool _dirty_flag = true;
	bool _reread_flag = true;
	bool _lfo_free_flag = true;
	bool _lfo_active_flag = false;
	bool _adsr_active_flag = false;
	// What the own LFO was last given, to set only what changes; in the
	// bytes the flags leave before the key.
	int16_t _lfo_type = -1;
	int _key = -1;
	dsp::ParamInertia _inertia;
	// The plain range a ranged copy clips to (take_master_range), here and
	// not in the subclass: after the settings it would take a cache line of
	// its own for 16 bytes. A copy that does not clip leaves it.
	double _val_min = 0.0;
	double _val_max = 0.0;
	// Forgotten when the master changes.
	mutable DenormMemo _denorm_memo;
	dsp::LfoModule _lfo;
	mppi::TimeUnit* _time_unit_ptr = nullptr;
	mppi::ModWakeFlag* _wake_ptr = nullptr;
	std::atomic<uint32_t>* _wake_mask_ptr = nullptr;
	uint32_t _wake_bit = 0;
	dsp::AdsrLin _adsr;
	// Only the envelope reads them.
	float _velo = 1.0f;
	float _velo_sens = 0.0f;
	// The bits of the envelope's output at the last conversion while it
	// ran; forgotten (ENV_MEMO_NONE, a signalling NaN, which no product
	// gives) when the master is read again or set.
	static constexpr uint32_t ENV_MEMO_NONE = 0x7F800001u;
	uint32_t _env_memo_bits = ENV_MEMO_NONE;
	float _lfo_phase = 0.0f;
	// What the own LFO was last given, to set only what changes.
	float _lfo_snh = 0.0f;
	float _lfo_smooth = 0.0f;
	// The change count of each LFO and envelope setting at its last read,
	// with that read's key and tempo: a reread takes again only the
	// settings whose count moved, as the others would give what they gave
	// and their setters would change nothing. A morph moves one or two
	// settings of a group at a time, which every playing voice rereads.
	enum LfoSetting
	{
		LfoSetting_PER = 0,
		LfoSetting_DEPTH,
		LfoSetting_WF,
		LfoSetting_SH,
		LfoSetting_SMOOTH,
		LfoSetting_RESYNC,

		LfoSetting_NBR_ELT
	};
	enum AdsrSetting
	{
		AdsrSetting_ATK = 0,
		AdsrSetting_DCY,
		AdsrSetting_SUS_TIME,
		AdsrSetting_RLS,
		AdsrSetting_SUS_LVL,
		AdsrSetting_AMT,
		AdsrSetting_VELO,

		AdsrSetting_NBR_ELT
	};
	// No key a note gives: the first read takes everything.
	static constexpr int READ_KEY_NONE = -2;
	int _lfo_read_key = READ_KEY_NONE;
	int _adsr_read_key = READ_KEY_NONE;
	double _lfo_read_tempo = 0.0;
	double _adsr_read_tempo = 0.0;
	unsigned int _lfo_cnt_arr[LfoSetting_NBR_ELT] {};
	unsigned int _adsr_cnt_arr[AdsrSetting_NBR_ELT] {};
};
