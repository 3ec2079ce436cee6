/*
 * Passes the master's envelope settings, as modulated for this copy's key, to the bound amplitude
 * envelope, and works out the gain from base, LFO and MIDI. The env argument stays out of the
 * gain, since those settings act through the bound envelope.
 */
#include "synth/params/ParamPhantomVca.h"

#include "dsp/AdsrRC.h"
#include "mppi/modulation/AdsrModWrapper.h"
#include "mppi/modulation/ParamAdsrAtk.h"
#include "mppi/modulation/ParamAdsrDcy.h"
#include "mppi/modulation/ParamAdsrRls.h"
#include "mppi/modulation/ParamAdsrSusLvl.h"
#include "mppi/modulation/ParamAdsrSusTime.h"
#include "mppi/modulation/ParamAdsrVelo.h"
#include "synth/params/FullJxvParamBase.h"
#include "synth/params/safe_exp2.h"

#include <algorithm>

void ParamPhantomVca::update_adsr()
{
	mppi::AdsrModWrapper const& mod = use_master().use_adsr_mod();
	const int key = get_key();
	// The attack pointer stands for the whole group: the other time and level settings must exist
	// whenever it does.
	if (_env_ptr != nullptr && mod.use_param_atk() != nullptr)
	{
		auto sec = [this] (double beats) { return float(std::max(conv_beats_to_sec(beats), MIN_TIME_S)); };
		_env_ptr->set_attack_time(sec(mod.use_param_atk()->get_mod_val(key)));
		_env_ptr->set_decay_time(sec(mod.use_param_dcy()->get_mod_val(key)));
		_env_ptr->set_sustain_time(float(std::max(conv_sus_beats_to_sec(mod.use_param_sus_time()->get_mod_val(key)), MIN_TIME_S)));
		_env_ptr->set_sustain_level(float(mod.use_param_sus_lvl()->get_mod_val(key)));
		_env_ptr->set_release_time(float(std::max(conv_beats_to_sec(mod.use_param_rls()->get_mod_val(key)), MIN_RELEASE_S)));
	}
	// Read even when no envelope is bound; without a velocity setting the last amount stays.
	if (mod.use_param_velo() != nullptr)
	{
		_amount = mod.use_param_velo()->get_mod_val(key);
	}
}

// Shared by the copies of one master with the same base and modulation.
double ParamPhantomVca::compute_val(float base, float lfo, float /*env*/) const
{
	const float x = lfo * get_lfo_amount() + get_midi_mod();
	return convert_shared<ConvKind_VCA>(base, x, [this] (float b, float m) {
		// m = 0.25 about doubles the base and m = 0.5 about quadruples it, before the clamp to 4.
		const double v = use_master_param().denormalize_val(b) * double(safe_exp2(4 * m));
		return std::clamp(v, 0.0, 4.0);
	});
}
