#pragma once

#include "dsp/LfoModule.h"
#include "dsp/RampExp.h"
#include "mppi/modulation/LfoParamBase.h"
#include "mppi/modulation/ModDest.h"
#include "mppi/modulation/ModDestContainerInterface.h"
#include "mppi/modulation/ModSubParamSet.h"
#include "mppi/modulation/ModWrapperBase.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/host/NotifierInterface.h"
#include "mppi/params/TempoParamBase.h"
#include "mppi/params/TimeUnit.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace mppi
{

class ParamLfoDepth;
class ParamLfoResync;
class ParamLfoSh;
class ParamLfoSmooth;
class ParamLfoWf;
class PluginInternal;
template <TimeUnit::BasicUnitType BUT> class ParamLfoFadeIn;
template <TimeUnit::BasicUnitType BUT> class ParamLfoPer;

// The LFO of one modulated parameter. Its settings are parameters of their own,
// registered right after the main parameter, so the host, programs, MIDI
// control and the editor see them like any other; the wrapper observes them and
// runs one LFO from their values. Note triggers arrive through the trigger
// destination and restart the fade-in and, when resync is on, the phase.
//
// Threads: do_tick and mod_value_changed run on the audio thread; notify and
// set_phase on whatever thread changes a setting or restores a program. The
// changed and phase-pending flags are the hand-over; the settings themselves
// are read through their cached modulated values. The registry owns the
// sub-parameters and must outlive the wrapper's use.
class LfoModWrapper
:	public LfoParamBase
,	public TempoParamBase
,	public NotifierInterface
,	public NotifiedInterface
,	public ModWrapperBase
,	public ModDestContainerInterface
{
public:
	typedef ParamLfoPer<TimeUnit::BasicUnitType_BEAT> ParamPer;
	typedef ParamLfoFadeIn<TimeUnit::BasicUnitType_BEAT> ParamFadeIn;

	// Under this depth the LFO stands still.
	static constexpr float DEPTH_MIN = 0.001f;

	// Optional sub-parameters; other bits are ignored.
	enum Flags
	{
		Flags_SH = 8,
		Flags_SMOOTH = 16,
		Flags_RESYNC = 32,
		Flags_FADE_IN = 64
	};

	LfoModWrapper();
	LfoModWrapper(LfoModWrapper const& other) = delete;
	LfoModWrapper& operator=(LfoModWrapper const& other) = delete;
	~LfoModWrapper() override = default;

	// Once, before anything else but construction. name: the main parameter's.
	// Registers period, depth, waveform, then the optional ones in flag order.
	void init(std::string const& name, int flags, PluginInternal& registry, int automation_level);
	void set_name(std::string const& name);
	// While the audio thread does not tick this parameter.
	void set_default_state();
	void set_poly_mode(bool poly_flag);

	// LfoParamBase: the phase is applied at the next tick.
	void set_phase(float phase) override;
	double get_cur_phase() const override;
	double get_start_phase() const override { return _start_phase.load(std::memory_order_relaxed); }
	// TempoParamBase
	void update_time() override;
	// NotifiedInterface: a sub-parameter changed.
	void notify(NotifierInterface& src) override;
	// ModDestContainerInterface: the trigger destination, whatever the index.
	int get_nbr_dest() const override { return 1; }
	const ModDest& use_dest(int index) const override;
	ModDest& use_dest(int index) override;
	void mod_value_changed(ModDest* dest_ptr) override;
	void dest_connection_changed(ModDest* dest_ptr) override;

	void set_sample_freq(float fs);
	void clear_buffers();
	// Set up, before the audio thread runs: a seed of its own for each
	// per-voice copy of the LFO, in the order they ask, after the
	// wrapper's own from init.
	int64_t make_copy_seed();

	// Null when not created.
	ParamPer* use_param_per() const { return _per_ptr; }
	ParamLfoDepth* use_param_depth() const { return _depth_ptr; }
	ParamLfoWf* use_param_wf() const { return _wf_ptr; }
	ParamLfoSh* use_param_sh() const { return _sh_ptr; }
	ParamLfoSmooth* use_param_smooth() const { return _smooth_ptr; }
	ParamLfoResync* use_param_resync() const { return _resync_ptr; }
	ParamFadeIn* use_param_fade_in() const { return _fade_in_ptr; }

	// Audio thread: a tick would change nothing (no new setting or phase, a
	// depth too small to run, the trigger destination already idle, no
	// probe), so the owner may skip it.
	// Inline: the owners ask it of hundreds of parameters every sub-block.
	bool is_at_rest() const
	{
		return ! _changed_flag.load(std::memory_order_relaxed)
		       && ! _phase_pending_flag.load(std::memory_order_relaxed)
		       && ! (_amount >= DEPTH_MIN)
		       && ! _trig_dest.is_active()
		       && ! has_probe();
	}

	// Audio thread: the LFO runs, and no setting, phase or probe is pending
	// or hooked, so tick_untold may stand in for a tick.
	bool can_tick_untold() const
	{
		return _amount >= DEPTH_MIN
		       && ! _changed_flag.load(std::memory_order_relaxed)
		       && ! _phase_pending_flag.load(std::memory_order_relaxed)
		       && ! has_probe();
	}
	// Audio thread: what tick does, the same state after it, but the
	// observer is not told: for an owner whose observer waits only for the
	// counted changes of settings, and whose value nobody reads meanwhile.
	void tick_untold(int nbr_spl)
	{
		float val = 0.0f;
		float depth = 0.0f;
		advance(nbr_spl, val, depth, false);
	}

	// Read by the per-voice copies before the next tick consumes them.
	bool is_phase_pending() const { return _phase_pending_flag.load(std::memory_order_acquire); }
	float get_pending_phase() const { return _pending_phase.load(std::memory_order_relaxed); }

	// Counts the changes of settings (a sub-parameter, the tempo), which the
	// observer cannot tell from the notifications of a running modulator.
	// Raised before the observer is told.
	uint32_t get_settings_count() const { return _settings_count.load(std::memory_order_acquire); }

private:
	// ModWrapperBase: value before depth (-1..1 times the fade level), depth.
	void do_tick(int nbr_spl, float& val, float& depth) override;
	void advance(int nbr_spl, float& val, float& depth, bool tell_flag);
	void read_settings();
	void update_dest_activity(bool active_flag);
	// The phase from the next tick on; the start phase stays.
	void restart_at(float phase);

	TimeUnit* _time_unit_ptr = nullptr;
	ModDest _trig_dest;
	dsp::LfoModule _lfo;
	dsp::RampExp _fade;
	ParamLfoDepth* _depth_ptr = nullptr;
	ParamLfoWf* _wf_ptr = nullptr;
	ParamPer* _per_ptr = nullptr;
	ParamLfoSh* _sh_ptr = nullptr;
	ParamLfoSmooth* _smooth_ptr = nullptr;
	ParamLfoResync* _resync_ptr = nullptr;
	ParamFadeIn* _fade_in_ptr = nullptr;
	// Last: the settings are told first that the wrapper goes.
	ModSubParamSet _sub_set { *this };
	float _resync_phase = 0.0f;
	std::atomic<float> _pending_phase { 0.0f };
	std::atomic<float> _start_phase { 0.0f };
	// The oscillator's phase after the last tick, for other threads.
	std::atomic<double> _shown_phase { 0.0 };
	float _sign = 1.0f;
	bool _resync_flag = false;
	std::atomic<bool> _changed_flag { true };
	std::atomic<uint32_t> _settings_count { 0 };
	std::atomic<bool> _phase_pending_flag { false };
	uint32_t _nbr_copy_seeds = 0;
};

}  // namespace mppi
