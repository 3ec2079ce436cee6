#pragma once

#include "dsp/AdsrLin.h"
#include "mppi/modulation/ModDest.h"
#include "mppi/modulation/ModDestContainerInterface.h"
#include "mppi/modulation/ModSubParamSet.h"
#include "mppi/modulation/ModWrapperBase.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/host/NotifierInterface.h"
#include "mppi/params/TempoParamBase.h"
#include "mppi/params/TimeUnit.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <string>

namespace mppi
{

class ParamAdsrAmt;
class ParamAdsrSusLvl;
class ParamAdsrVelo;
class PluginInternal;
template <TimeUnit::BasicUnitType BUT> class ParamAdsrAtk;
template <TimeUnit::BasicUnitType BUT> class ParamAdsrDcy;
template <TimeUnit::BasicUnitType BUT> class ParamAdsrRls;
template <TimeUnit::BasicUnitType BUT> class ParamAdsrSusTime;

// The envelope of one modulated parameter, on the pattern of LfoModWrapper:
// settings registered as parameters of their own (right after the LFO's),
// observed by the wrapper, one linear envelope run from them. Note-ons
// (positive trigger values, the velocity) and note-offs (below -0.5) arrive
// through the trigger destination and are handled at the next tick. The
// envelope runs only while the amount's magnitude is above 0.001.
//
// Threads: do_tick and mod_value_changed on the audio thread; notify on the
// thread that changes a setting. The changed and trigger-pending flags are the
// hand-over. The registry owns the sub-parameters.
class AdsrModWrapper
:	public TempoParamBase
,	public NotifierInterface
,	public NotifiedInterface
,	public ModWrapperBase
,	public ModDestContainerInterface
{
public:
	typedef ParamAdsrAtk<TimeUnit::BasicUnitType_BEAT> ParamAtk;
	typedef ParamAdsrDcy<TimeUnit::BasicUnitType_BEAT> ParamDcy;
	typedef ParamAdsrSusTime<TimeUnit::BasicUnitType_BEAT> ParamSusTime;
	typedef ParamAdsrRls<TimeUnit::BasicUnitType_BEAT> ParamRls;

	// From this many beats on the sustain level is held until note-off.
	static constexpr double SUS_HOLD_BEATS = 256;

	AdsrModWrapper();
	AdsrModWrapper(AdsrModWrapper const& other) = delete;
	AdsrModWrapper& operator=(AdsrModWrapper const& other) = delete;
	~AdsrModWrapper() override = default;

	// Once, before anything else but construction. Registers amount, attack,
	// decay, sustain time, sustain level, release, then the velocity
	// sensitivity when with_velo_flag is set.
	void init(std::string const& name, PluginInternal& registry, int automation_level, bool with_velo_flag);
	void set_name(std::string const& name);
	// While the audio thread does not tick this parameter.
	void set_default_state();
	void set_poly_mode(bool poly_flag);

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

	// Audio thread: a tick would change nothing (no new setting or trigger,
	// the envelope off with its output at 0 and its trigger destination
	// idle, or running but idle since its release, no probe), so the owner
	// may skip it. The output is compared as the tick would write it.
	// Inline: asked of hundreds of parameters every sub-block.
	bool is_at_rest() const
	{
		return ! _changed_flag.load(std::memory_order_relaxed)
		       && ! _trig_pending_flag.load(std::memory_order_relaxed)
		       && _trig_dest.is_active() == _running_flag
		       && (_running_flag ? is_idle_at_rest() : (_val == 0.0f && _mod_val == 0.0f))
		       && ! has_probe();
	}

	void set_sample_freq(float fs) { _env.set_sample_freq(fs); }
	void clear_buffers() { _env.clear_buffers(); }

	// Null when not created.
	ParamAdsrAmt* use_param_amt() const { return _amt_ptr; }
	ParamAtk* use_param_atk() const { return _atk_ptr; }
	ParamDcy* use_param_dcy() const { return _dcy_ptr; }
	ParamSusTime* use_param_sus_time() const { return _sus_time_ptr; }
	ParamAdsrSusLvl* use_param_sus_lvl() const { return _sus_lvl_ptr; }
	ParamRls* use_param_rls() const { return _rls_ptr; }
	ParamAdsrVelo* use_param_velo() const { return _velo_ptr; }

	// Counts the changes of settings (a sub-parameter, the tempo), which the
	// observer cannot tell from the notifications of a running modulator.
	// Raised before the observer is told.
	uint32_t get_settings_count() const { return _settings_count.load(std::memory_order_acquire); }

private:
	// ModWrapperBase: velocity-scaled envelope value, amount.
	void do_tick(int nbr_spl, float& val, float& amount) override;
	void read_settings();
	void read_trigger();
	// Running, between notes: the tick's value, bit for bit, is the one held.
	bool is_idle_at_rest() const
	{
		const float val = _env.get_val() * ((_velo - 1) * _velo_sens + 1);
		return _env.is_idle()
		       && std::bit_cast<uint32_t>(val) == std::bit_cast<uint32_t>(_val)
		       && std::bit_cast<uint32_t>(val * _amount) == std::bit_cast<uint32_t>(_mod_val);
	}

	ModDest _trig_dest;
	TimeUnit* _time_unit_ptr = nullptr;
	dsp::AdsrLin _env;
	bool _running_flag = false;
	ParamAdsrAmt* _amt_ptr = nullptr;
	ParamAtk* _atk_ptr = nullptr;
	ParamDcy* _dcy_ptr = nullptr;
	ParamSusTime* _sus_time_ptr = nullptr;
	ParamAdsrSusLvl* _sus_lvl_ptr = nullptr;
	ParamRls* _rls_ptr = nullptr;
	ParamAdsrVelo* _velo_ptr = nullptr;
	// Last: the settings are told first that the wrapper goes.
	ModSubParamSet _sub_set { *this };
	float _velo = 0.0f;
	float _velo_sens = 1.0f;
	std::atomic<bool> _changed_flag { true };
	std::atomic<uint32_t> _settings_count { 0 };
	std::atomic<bool> _trig_pending_flag { true };
};

}  // namespace mppi
