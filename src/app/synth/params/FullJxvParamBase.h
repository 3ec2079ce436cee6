#pragma once

#include "basic/SharedPtr.h"
#include "dsp/ParamInertia.h"
#include "mppi/modulation/AdsrModWrapper.h"
#include "mppi/modulation/LfoModWrapper.h"
#include "mppi/modulation/LfoParamBase.h"
#include "mppi/modulation/ModProbeSlot.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/host/NotifierInterface.h"
#include "mppi/params/TempoParamBase.h"
#include "synth/params/ChangeFlagCascade.h"

#include <atomic>
#include <cstdint>

namespace mppi
{
class ModChannel;
class ModProbeInterface;
class ModWakeFlag;
class PluginInternal;
}

// The audio-side state of one sound parameter whose value moves by itself: its
// description's value (smoothed), its own LFO and envelope with their thirteen
// settings, and the description's MIDI modulation, combined by update_val
// (each FullJxvParam's modifier) into the plain value the DSP unit reads.
//
// Threads: tick, update_val, set_default_state, clear_buffers and
// set_sample_freq run on the audio thread (or while it does not tick this
// parameter). The description and the settings change on any thread; their
// notifications only raise atomic marks, which tick takes by exchange, so the
// newest value is never lost. Probes are attached by single atomic stores;
// a probe removed is no longer ticked when the removal returns.
// Every change from outside that can end a rest (a new value, setting,
// modulation, trigger, phase or probe) also raises the wake flag of the set
// the parameter is ticked in, after the change is stored.
// Nothing here allocates, locks or waits after init.
class FullJxvParamBase
:	public mppi::TempoParamBase
,	public mppi::LfoParamBase
,	public mppi::NotifiedInterface
,	public mppi::NotifierInterface
{
public:
	typedef basic::SharedPtr<mppi::NormalizedParamInterface> ParamSPtr;

	// Below this sum of magnitudes nothing modulates the parameter.
	static constexpr float MOD_ACTIVE_MIN = 0.001f;
	// Level offset every owner gives the parameter and its settings.
	static constexpr int LEVEL_OFFSET = 100;
	// The LFO settings made: period, depth, waveform, S&H, smoothing, resync.
	static constexpr int LFO_FLAGS = 63;

	FullJxvParamBase();
	FullJxvParamBase(FullJxvParamBase const& other) = delete;
	FullJxvParamBase& operator=(FullJxvParamBase const& other) = delete;
	// The description, which the registry may keep, forgets this parameter.
	~FullJxvParamBase() override;

	// mppi::TempoParamBase: the tempo-synced LFO and envelope times again.
	void update_time() override;
	// mppi::LfoParamBase: the phase is applied at the LFO's next tick.
	void set_phase(float phase) override;
	double get_cur_phase() const override;
	double get_start_phase() const override { return _lfo_mod.get_start_phase(); }
	// mppi::NotifiedInterface: the description, a wrapper flag or the
	// modulation flag changed. Any thread.
	void notify(mppi::NotifierInterface& src) override;
	// Plain, normalized and MIDI modulation value again, from the smoothed
	// base value and the modulators.
	virtual void update_val();

	// Audio thread, once per sub-block. Skips everything while nothing moves:
	// most parameters sit still with their modulators off, and there are
	// hundreds of them.
	void tick(long nbr_spl)
	{
		if (! is_at_rest())
		{
			tick_parts<true>(nbr_spl);
		}
	}
	// The same without the look at rest, for a parameter found moving at
	// its last tick: a tick at rest changes nothing anyway.
	void tick_moving(long nbr_spl) { tick_parts<true>(nbr_spl); }
	// The same without any skip, the reference for the skips.
	void tick_every_part(long nbr_spl) { tick_parts<false>(nbr_spl); }
	// Audio thread: a full tick would change nothing and tell nobody. A flag
	// raised after these loads is taken by the next tick, as it would be
	// after the exchanges of a full one.
	bool is_at_rest() const
	{
		return ! _base_changed_flag.load(std::memory_order_relaxed)
		       && ! _change_flag.load(std::memory_order_relaxed)
		       && ! _inertia.is_ramping()
		       && _lfo_mod.is_at_rest()
		       && _adsr_mod.is_at_rest()
		       && _lfo_change_flag.is_idle()
		       && _adsr_change_flag.is_idle()
		       && _mod_change_flag.is_idle()
		       && _main_probe_slot.get() == nullptr
		       && _midi_probe_slot.get() == nullptr;
	}
	// Once, before the audio thread ticks: nothing reads the value between
	// ticks but a probe, and the observer acts only on the counted changes
	// (value, MIDI modulation, settings), not on the motion of a running
	// LFO. A tick in which only the LFO moves then runs it untold and leaves
	// the value to the next tick with more to do, which makes it from the
	// same parts. Off by default.
	void set_value_unread(bool flag) { _value_unread_flag = flag; }
	// Audio thread: the last tick ran the LFO alone, untold.
	bool is_lfo_untold() const { return _update_owed_flag; }
	// Audio thread, after a tick that left is_lfo_untold, while no change
	// from outside raised the wake flag since: the next tick, which could
	// only run the LFO untold again.
	void tick_lfo_untold(long nbr_spl) { _lfo_mod.tick_untold(int(nbr_spl)); }
	// Once, before the audio thread ticks: the flag that the changes raise.
	// Null: none.
	void set_wake(mppi::ModWakeFlag* wake_ptr);
	// Any thread: the set this parameter is ticked in ticks all of it again.
	void wake();

	void set_default_state(double val);
	void clear_buffers();
	void set_sample_freq(float fs);
	void set_inertia_time(float t);
	void set_poly_mode(bool poly_flag);
	// Any thread; reads the settings, not the audio thread's copies.
	bool is_mod_active() const;

	void set_main_probe(mppi::ModProbeInterface& probe);
	void remove_main_probe();
	void set_midi_probe(mppi::ModProbeInterface& probe);
	void remove_midi_probe();

	// The plain range of the description, smaller end first.
	void compute_min_max(double& val_min, double& val_max) const;

	// Read by the owner after tick.
	double get_mod_val() const { return _mod_val; }
	// Of the audio path only a hooked probe reads it, so a modifier may leave
	// it to be made here from the plain value: the description's mapping is
	// fixed once bound, as its range is.
	float get_mod_val_norm() const
	{
		return _norm_lazy_flag ? use_param().normalize_val(_mod_val) : _mod_val_norm;
	}
	float get_midi_mod() const { return _midi_mod; }
	// Read by the owner before tick.
	bool is_lfo_changed() const { return _lfo_change_flag.is_changed(); }
	bool is_adsr_changed() const { return _adsr_change_flag.is_changed(); }
	bool is_midi_mod_changed() const { return _mod_change_flag.is_changed(); }
	// Audio thread: whether the LFO's (envelope's) settings changed since the
	// last call. A running modulator notifies at every tick; this tells a
	// change of what per-voice copies must read again.
	bool take_lfo_settings_change() { return take_count(_lfo_mod.get_settings_count(), _lfo_settings_seen); }
	bool take_adsr_settings_change() { return take_count(_adsr_mod.get_settings_count(), _adsr_settings_seen); }

	// The last value a voice's copy of this parameter worked out, from its
	// base and modulation (or exponent) as bits, one for each kind of copy
	// (0 to NBR_VOICE_CONV_KINDS - 1); the voices' copies of one parameter
	// share the master's mapping and range. A base of NONE (a signalling
	// NaN, which no smoothing gives) matches nothing. Audio thread only.
	struct VoiceConvMemo
	{
		static constexpr uint32_t NONE = 0x7F800001u;
		uint32_t _base_bits = NONE;
		uint32_t _exp_bits = 0;
		double _val = 0.0;
	};
	static constexpr int NBR_VOICE_CONV_KINDS = 4;
	VoiceConvMemo& use_voice_conv_memo(int kind) { return _voice_conv_memo_arr[kind]; }

	bool is_bound() const { return _param_sptr.get() != nullptr; }
	mppi::NormalizedParamInterface& use_param() const { return *_param_sptr; }
	mppi::LfoModWrapper& use_lfo_mod() { return _lfo_mod; }
	mppi::LfoModWrapper const& use_lfo_mod() const { return _lfo_mod; }
	mppi::AdsrModWrapper& use_adsr_mod() { return _adsr_mod; }
	mppi::AdsrModWrapper const& use_adsr_mod() const { return _adsr_mod; }
	mppi::TimeUnit* get_time_unit() const { return _time_unit_ptr; }
	// The smoothed normalized base value.
	float get_base_norm() const { return _inertia.get_val(); }

protected:
	// Registers the description and its settings as a block of 14 numbers and
	// links everything; false (and nothing done) when already bound. Throws
	// std::bad_cast before any change when the registry is not the
	// synthesizer's DSP root.
	bool bind(ParamSPtr param_sptr, mppi::PluginInternal& registry, int level_offset, mppi::ModChannel& chn);
	// For update_val.
	void store_val(double val, float val_norm, float midi_mod);
	// The same, the normalized value left to get_mod_val_norm.
	void store_val(double val, float midi_mod);

	// A modulator at rest is skipped by the same rule as the whole parameter:
	// a free-running LFO keeps the parameter busy while its envelope sits
	// still in silence.
	template <bool SKIP_REST_FLAG>
	void tick_parts(long nbr_spl);

	// Audio thread: nothing moves but a running LFO, nothing waits to be
	// handed over and no probe is hooked.
	bool is_lfo_alone_moving() const
	{
		return ! _base_changed_flag.load(std::memory_order_relaxed)
		       && ! _change_flag.load(std::memory_order_relaxed)
		       && ! _inertia.is_ramping()
		       && _lfo_mod.can_tick_untold()
		       && _adsr_mod.is_at_rest()
		       && ! _lfo_change_flag.get_state()
		       && _adsr_change_flag.is_idle()
		       && _mod_change_flag.is_idle()
		       && _main_probe_slot.get() == nullptr
		       && _midi_probe_slot.get() == nullptr;
	}

	static bool take_count(uint32_t count, uint32_t& seen)
	{
		const bool changed_flag = (count != seen);
		seen = count;
		return changed_flag;
	}

private:
	mppi::TimeUnit* _time_unit_ptr = nullptr;
	ParamSPtr _param_sptr;
	// The description as the notifier that names it in notify.
	mppi::NotifierInterface const* _param_notifier_ptr = nullptr;
	ChangeFlagCascade _lfo_change_flag;
	ChangeFlagCascade _adsr_change_flag;
	ChangeFlagCascade _mod_change_flag;
	mppi::LfoModWrapper _lfo_mod;
	mppi::AdsrModWrapper _adsr_mod;
	dsp::ParamInertia _inertia;
	double _mod_val = 0.0;
	float _mod_val_norm = 0.0f;
	float _midi_mod = 0.0f;
	// get_mod_val_norm normalizes _mod_val instead of reading _mod_val_norm.
	bool _norm_lazy_flag = false;
	bool _value_unread_flag = false;
	// An untold tick left the value behind the LFO.
	bool _update_owed_flag = false;
	// The description's value changed: tick takes the new one.
	std::atomic<bool> _base_changed_flag { false };
	// Something changed: tick recomputes.
	std::atomic<bool> _change_flag { true };
	mppi::ModProbeSlot _main_probe_slot;
	mppi::ModProbeSlot _midi_probe_slot;
	mppi::ModWakeFlag* _wake_ptr = nullptr;
	uint32_t _lfo_settings_seen = 0;
	uint32_t _adsr_settings_seen = 0;
	VoiceConvMemo _voice_conv_memo_arr[NBR_VOICE_CONV_KINDS];
};
