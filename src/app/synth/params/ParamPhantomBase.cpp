#include "synth/params/ParamPhantomBase.h"

#include "basic/round_int.h"
#include "mppi/modulation/AdsrModWrapper.h"
#include "mppi/modulation/LfoModWrapper.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamAdsrAtk.h"
#include "mppi/modulation/ParamAdsrDcy.h"
#include "mppi/modulation/ParamAdsrRls.h"
#include "mppi/modulation/ParamAdsrSusLvl.h"
#include "mppi/modulation/ParamAdsrSusTime.h"
#include "mppi/modulation/ParamAdsrVelo.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoPer.h"
#include "mppi/modulation/ParamLfoResync.h"
#include "mppi/modulation/ParamLfoSh.h"
#include "mppi/modulation/ParamLfoSmooth.h"
#include "mppi/modulation/ParamLfoWf.h"
#include "mppi/params/TimeUnit.h"
#include "synth/params/FullJxvParamBase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace
{

// From this many beats on, the sustain lasts until the note ends.
constexpr double SUS_HOLD_BEATS = 256;
constexpr double SUS_HOLD_S = 1999;

template <class P>
double read_or(P const* param_ptr, int key, double def)
{
	return (param_ptr != nullptr) ? param_ptr->get_mod_val(key) : def;
}

// Whether a setting is read again: all_flag, or its change count moved
// since seen, which it takes first (a write after it moves it again). A
// missing setting gives its default, read with the first.
template <class P>
bool take_setting(P const* param_ptr, unsigned int& seen, bool all_flag)
{
	if (param_ptr == nullptr)
	{
		return all_flag;
	}
	const unsigned int cnt = param_ptr->get_change_count();
	const bool read_flag = (all_flag || cnt != seen);
	seen = cnt;
	return read_flag;
}

}  // namespace

ParamPhantomBase::ParamPhantomBase()
{
	_inertia.set_inertia_time(0.1f);
}

void ParamPhantomBase::set_master_param(FullJxvParamBase& master, mppi::TimeUnit& time_unit)
{
	_master_ptr = &master;
	_time_unit_ptr = &time_unit;
	// The voices' copies do not run their random shapes in step.
	_lfo.set_seed(master.use_lfo_mod().make_copy_seed());
	_reread_flag = true;
	_denorm_memo.forget();
	_env_memo_bits = ENV_MEMO_NONE;
	_lfo_read_key = READ_KEY_NONE;
	_adsr_read_key = READ_KEY_NONE;
	set_master_param_post();
	wake();
}

mppi::NormalizedParamInterface const* ParamPhantomBase::get_master_param_ptr() const
{
	return (_master_ptr != nullptr) ? &use_master_param() : nullptr;
}

void ParamPhantomBase::take_master_range()
{
	use_master().compute_min_max(_val_min, _val_max);
}

double ParamPhantomBase::conv_beats_to_sec(double beats) const
{
	return _time_unit_ptr->convert_beats_to_time(beats);
}

double ParamPhantomBase::conv_sus_beats_to_sec(double beats) const
{
	return (beats >= SUS_HOLD_BEATS) ? SUS_HOLD_S : conv_beats_to_sec(beats);
}

void ParamPhantomBase::set_sample_freq(float fs)
{
	_adsr.set_sample_freq(fs);
	_lfo.set_sample_freq(fs);
	_inertia.set_sample_freq(fs);
}

void ParamPhantomBase::set_inertia_time(float t)
{
	_inertia.set_inertia_time(t);
}

void ParamPhantomBase::recompute()
{
	float env = 0.0f;
	float lfo = 0.0f;
	if (_adsr_active_flag)
	{
		env = _adsr.get_val() * (1 + (_velo - 1) * _velo_sens);
		// An envelope holding its sustain, with no LFO beside it, gives the
		// inputs of the last conversion block after block: its value stands
		// until anything else marks the copy dirty. The observer is told as
		// at every tick of a running envelope.
		const uint32_t env_bits = std::bit_cast<uint32_t>(env);
		if (env_bits == _env_memo_bits && ! _dirty_flag && ! (_lfo_amount > 0))
		{
			notify_observer();
			return;
		}
		_env_memo_bits = env_bits;
		_dirty_flag = true;
	}
	if (_lfo_amount > 0)
	{
		lfo = _lfo_free_flag ? _master_ptr->use_lfo_mod().get_val() : _lfo.get_val() * _lfo_sign;
		_dirty_flag = true;
	}
	if (_dirty_flag)
	{
		_dirty_flag = false;
		_val = compute_val(_inertia.get_val(), lfo, env);
		notify_observer();
	}
}

void ParamPhantomBase::tick_busy(long nbr_spl)
{
	mppi::NormalizedParamInterface const& param = use_master_param();
	_param_ptr = &param;
	// Value and MIDI modulation are read again only once the master wrote
	// either of them, or the key changed.
	const unsigned int change_cnt = param.get_change_count();
	const bool read_flag = (change_cnt != _master_change_cnt || _reread_flag);
	if (read_flag)
	{
		// What the master holds besides its value may have moved with it.
		_env_memo_bits = ENV_MEMO_NONE;
		_master_change_cnt = change_cnt;
		_reread_flag = false;
		const float t = std::clamp(param.get_norm_val(), 0.0f, 1.0f);
		if (t != _inertia.get_target())
		{
			_inertia.set_val(t);
			// Without smoothing time the value jumps: no ramp would mark it.
			_dirty_flag = true;
		}
	}
	if (_inertia.is_ramping())
	{
		_inertia.tick(nbr_spl);
		_dirty_flag = true;
	}
	if (_adsr_active_flag)
	{
		_adsr.skip_block(nbr_spl);
	}
	if (_lfo_active_flag)
	{
		_lfo.tick(nbr_spl);
	}
	if (read_flag)
	{
		const float midi_mod = param.get_mod(_key);
		if (midi_mod != _midi_mod)
		{
			_midi_mod = midi_mod;
			_dirty_flag = true;
		}
	}
	if (_adsr_active_flag || _lfo_amount > 0)
	{
		recompute();
	}
	else if (_dirty_flag)
	{
		// recompute without an envelope or an LFO, here: a morph moves many
		// such copies at every tick.
		_dirty_flag = false;
		_val = compute_val(_inertia.get_val(), 0.0f, 0.0f);
		notify_observer();
	}
}

void ParamPhantomBase::note_on(int key, float velo)
{
	_key = key;
	_reread_flag = true;
	wake();
	if (! _lfo_free_flag)
	{
		set_phase(_lfo_phase);
	}
	if (_adsr_active_flag)
	{
		_adsr.note_on();
		_velo = velo;
	}
	_dirty_flag = true;
	recompute();
}

void ParamPhantomBase::note_off()
{
	_adsr.note_off();
}

void ParamPhantomBase::kill_ramps()
{
	restart_env();
	settle();
}

void ParamPhantomBase::restart_env()
{
	_adsr.kill_ramps();
}

void ParamPhantomBase::settle()
{
	wake();
	_inertia.finish_ramp();
	_dirty_flag = true;
	recompute();
}

void ParamPhantomBase::clear_buffers()
{
	_lfo.clear_buffers();
	_adsr.clear_buffers();
	kill_ramps();
}

bool ParamPhantomBase::take_read_context(int& key, double& tempo) const
{
	const double cur_tempo = _time_unit_ptr->get_tempo();
	const bool all_flag = (key != _key || std::bit_cast<uint64_t>(tempo) != std::bit_cast<uint64_t>(cur_tempo));
	key = _key;
	tempo = cur_tempo;
	return all_flag;
}

void ParamPhantomBase::update_lfo()
{
	mppi::LfoModWrapper const& mod = _master_ptr->use_lfo_mod();
	const bool all_flag = take_read_context(_lfo_read_key, _lfo_read_tempo);
	unsigned int* const cnt_arr = _lfo_cnt_arr;
	if (mppi::LfoModWrapper::ParamPer const* per_ptr = mod.use_param_per())
	{
		// The chaotic sine restarts its wait at every setting of its
		// period, as it did at every reread.
		if (take_setting(per_ptr, cnt_arr[LfoSetting_PER], all_flag) || _lfo.restarts_at_period())
		{
			_lfo.set_period(float(conv_beats_to_sec(per_ptr->get_mod_val(_key))));
		}
	}

	if (take_setting(mod.use_param_depth(), cnt_arr[LfoSetting_DEPTH], all_flag))
	{
		const float depth = float(read_or(mod.use_param_depth(), _key, 0));
		if (_lfo_amount <= AMOUNT_MIN && depth > AMOUNT_MIN)
		{
			_lfo.set_phase(0);
		}
		_lfo_amount = depth;
		_lfo_active_flag = (std::fabs(depth) > AMOUNT_MIN);
	}

	if (take_setting(mod.use_param_wf(), cnt_arr[LfoSetting_WF], all_flag))
	{
		const int wf = basic::round_int(read_or(mod.use_param_wf(), _key, 0));
		const mppi::ParamLfoWf::Shape shape = mppi::ParamLfoWf::get_shape(wf);
		_lfo_sign = shape._sign;
		if (shape._type != _lfo_type)
		{
			_lfo_type = int16_t(shape._type);
			_lfo.set_type(shape._type);
		}
	}

	if (take_setting(mod.use_param_sh(), cnt_arr[LfoSetting_SH], all_flag))
	{
		const float snh = float(read_or(mod.use_param_sh(), _key, 0));
		if (snh != _lfo_snh)
		{
			_lfo_snh = snh;
			_lfo.set_snh(snh);
			_lfo.update_snh();
		}
	}
	if (take_setting(mod.use_param_smooth(), cnt_arr[LfoSetting_SMOOTH], all_flag))
	{
		const float smooth = float(read_or(mod.use_param_smooth(), _key, 0));
		if (smooth != _lfo_smooth)
		{
			_lfo_smooth = smooth;
			_lfo.set_smooth(smooth);
			_lfo.update_smooth();
		}
	}

	if (take_setting(mod.use_param_resync(), cnt_arr[LfoSetting_RESYNC], all_flag))
	{
		const float resync = float(read_or(mod.use_param_resync(), _key, 1));
		_lfo_free_flag = (resync >= FREE_RUN_MIN);
		if (! _lfo_free_flag)
		{
			_lfo_phase = resync;
		}
	}
	// The master's restart is no setting: every reread looks for it.
	if (_lfo_free_flag && mod.is_phase_pending())
	{
		_lfo.set_phase(mod.get_pending_phase());
	}
	_dirty_flag = true;
	wake();
}

void ParamPhantomBase::update_adsr()
{
	mppi::AdsrModWrapper const& mod = _master_ptr->use_adsr_mod();
	const bool all_flag = take_read_context(_adsr_read_key, _adsr_read_tempo);
	unsigned int* const cnt_arr = _adsr_cnt_arr;
	// The envelope's setters only store: a running section keeps its slope.
	if (mod.use_param_atk() != nullptr)
	{
		if (take_setting(mod.use_param_atk(), cnt_arr[AdsrSetting_ATK], all_flag))
		{
			_adsr.set_attack_time(float(conv_beats_to_sec(mod.use_param_atk()->get_mod_val(_key))));
		}
		if (take_setting(mod.use_param_dcy(), cnt_arr[AdsrSetting_DCY], all_flag))
		{
			_adsr.set_decay_time(float(conv_beats_to_sec(mod.use_param_dcy()->get_mod_val(_key))));
		}
		if (take_setting(mod.use_param_sus_time(), cnt_arr[AdsrSetting_SUS_TIME], all_flag))
		{
			_adsr.set_sustain_time(float(conv_sus_beats_to_sec(mod.use_param_sus_time()->get_mod_val(_key))));
		}
		if (take_setting(mod.use_param_rls(), cnt_arr[AdsrSetting_RLS], all_flag))
		{
			_adsr.set_release_time(float(conv_beats_to_sec(mod.use_param_rls()->get_mod_val(_key))));
		}
		if (take_setting(mod.use_param_sus_lvl(), cnt_arr[AdsrSetting_SUS_LVL], all_flag))
		{
			_adsr.set_sustain_level(float(mod.use_param_sus_lvl()->get_mod_val(_key)));
		}
	}
	if (take_setting(mod.use_param_amt(), cnt_arr[AdsrSetting_AMT], all_flag))
	{
		const float amount = float(read_or(mod.use_param_amt(), _key, 0));
		_adsr_amount = amount;
		const bool active_flag = (std::fabs(amount) > AMOUNT_MIN);
		if (_adsr_active_flag && ! active_flag)
		{
			_adsr.clear_buffers();
		}
		_adsr_active_flag = active_flag;
	}
	if (take_setting(mod.use_param_velo(), cnt_arr[AdsrSetting_VELO], all_flag))
	{
		_velo_sens = float(read_or(mod.use_param_velo(), _key, 0));
	}
	_dirty_flag = true;
	wake();
}

void ParamPhantomBase::update_time()
{
	update_adsr();
	_dirty_flag = true;
	wake();
}

void ParamPhantomBase::set_phase(float phase)
{
	_lfo.set_phase(phase);
	_dirty_flag = true;
	wake();
}

double ParamPhantomBase::get_cur_phase() const
{
	return _lfo.get_phase();
}
