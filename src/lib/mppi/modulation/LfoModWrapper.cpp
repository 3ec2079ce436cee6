/*
 * Runs one LFO and its fade-in from settings registered as separate parameters, and yields the
 * value before depth along with the depth. Changed settings and new phases are only flagged;
 * advance, which serves both do_tick and tick_untold, takes the settings, then the phase, then
 * moves the oscillator if the depth allows. Positive triggers restart the fade and, with resync
 * on, queue a phase through the same flag. init has to run before settings can be read.
 */
#include "mppi/modulation/LfoModWrapper.h"

#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoFadeIn.h"
#include "mppi/modulation/ParamLfoPer.h"
#include "mppi/modulation/ParamLfoResync.h"
#include "mppi/modulation/ParamLfoSh.h"
#include "mppi/modulation/ParamLfoSmooth.h"
#include "mppi/modulation/ParamLfoWf.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/modulation/register_sub_param.h"
#include "mppi/modulation/take_flag.h"

namespace mppi
{

namespace
{

// An optional setting stays null when init did not get its flag; the test here spares the callers
// from checking each one.
template <class P>
void set_poly_if(P* param_ptr, bool poly_flag)
{
	if (param_ptr != nullptr)
	{
		param_ptr->set_poly_mode(poly_flag);
	}
}

template <class P>
void set_val_if(P* param_ptr, double val)
{
	if (param_ptr != nullptr)
	{
		param_ptr->set_val(val);
	}
}

// 31 bits of a mixed word: close inputs give unrelated seeds.
int64_t mix_seed(uint64_t x)
{
	// The shifts bring high bits down and the multiplications carry low bits up, so each half of
	// the input affects the kept bits. An input of 0 gives 0.
	x ^= x >> 33;
	x *= 0xFF51AFD7ED558CCDull;
	x ^= x >> 33;
	x *= 0xC4CEB9FE1A85EC53ull;
	x ^= x >> 33;
	return int64_t(x & 0x7FFFFFFFu);
}

}  // namespace

LfoModWrapper::LfoModWrapper()
{
	_trig_dest.set_container(this);
}

void LfoModWrapper::init(std::string const& name, int flags, PluginInternal& registry, int automation_level)
{
	_time_unit_ptr = &registry.get_time_unit();
	const char* name_0 = name.c_str();
	_per_ptr = register_sub_param<ParamPer>(registry, *this, _sub_set, 1.0, automation_level, name_0, *_time_unit_ptr);
	_depth_ptr = register_sub_param<ParamLfoDepth>(registry, *this, _sub_set, 0.0, automation_level, name_0);
	_wf_ptr = register_sub_param<ParamLfoWf>(registry, *this, _sub_set, 0.0, automation_level, name_0);
	if ((flags & Flags_SH) != 0)
	{
		_sh_ptr = register_sub_param<ParamLfoSh>(registry, *this, _sub_set, 0.0, automation_level, name_0);
	}
	if ((flags & Flags_SMOOTH) != 0)
	{
		_smooth_ptr = register_sub_param<ParamLfoSmooth>(registry, *this, _sub_set, 0.0, automation_level, name_0);
	}
	if ((flags & Flags_RESYNC) != 0)
	{
		_resync_ptr = register_sub_param<ParamLfoResync>(registry, *this, _sub_set, 1.0, automation_level, name_0);
	}
	if ((flags & Flags_FADE_IN) != 0)
	{
		_fade_in_ptr = register_sub_param<ParamFadeIn>(registry, *this, _sub_set, 0.0, automation_level, name_0, *_time_unit_ptr);
	}
	set_name(name);
	_fade.set_start_level(0.001f);
	// The name tells the parameters' LFOs apart, in every instance and run.
	uint64_t hash = 0xCBF29CE484222325ull;
	// Taken as unsigned, so a byte above 127 is not sign-extended over the upper bits and the seed
	// is the same whether char is signed or not.
	for (unsigned char c : name)
	{
		hash = (hash ^ c) * 0x100000001B3ull;
	}
	_lfo.set_seed(mix_seed(hash));
}

int64_t LfoModWrapper::make_copy_seed()
{
	++_nbr_copy_seeds;
	// The shift binds before the xor: the LFO's own seed goes 32 bits up and the count fills the
	// low end, 1 for the first copy, 2 for the second. The number of calls thus decides each seed.
	return mix_seed(uint64_t(_lfo.get_seed()) << 32 ^ _nbr_copy_seeds);
}

void LfoModWrapper::set_name(std::string const& name)
{
	// Only the destination is renamed; the seed still comes from the name given to init.
	_trig_dest.set_name(name + " LFO Trig Dest");
}

void LfoModWrapper::set_default_state()
{
	set_val_if(_depth_ptr, 0.0);
	set_val_if(_per_ptr, 1.0);
	set_val_if(_wf_ptr, 0.0);
	set_val_if(_sh_ptr, 0.0);
	set_val_if(_smooth_ptr, 0.0);
	set_val_if(_resync_ptr, 1.0);
	set_val_if(_fade_in_ptr, 0.0);
	// From here the LFO is reset directly instead of at the next tick, hence the need for the
	// audio thread to keep away.
	_amount = 0.0f;
	update_time();
	_lfo.set_type(ParamLfoWf::WF_TYPE[0]);
	_lfo.set_snh(0.0f);
	_lfo.set_smooth(0.0f);
	_lfo.set_variation(0, 0.0f);
	_lfo.set_variation(1, 0.0f);
	_lfo.clear_buffers();
}

void LfoModWrapper::set_poly_mode(bool poly_flag)
{
	set_poly_if(_per_ptr, poly_flag);
	set_poly_if(_depth_ptr, poly_flag);
	set_poly_if(_wf_ptr, poly_flag);
	set_poly_if(_sh_ptr, poly_flag);
	set_poly_if(_smooth_ptr, poly_flag);
	set_poly_if(_resync_ptr, poly_flag);
	set_poly_if(_fade_in_ptr, poly_flag);
}

// The phase is stored before the flag is raised: the tick that sees the flag
// sees the phase.
void LfoModWrapper::set_phase(float phase)
{
	// A resync goes through restart_at alone, so a note does not alter the phase that a program
	// saves.
	_start_phase.store(phase, std::memory_order_relaxed);
	restart_at(phase);
}

void LfoModWrapper::restart_at(float phase)
{
	_pending_phase.store(phase, std::memory_order_relaxed);
	_phase_pending_flag.store(true, std::memory_order_release);
	wake();
}

double LfoModWrapper::get_cur_phase() const
{
	return _shown_phase.load(std::memory_order_relaxed);
}

void LfoModWrapper::update_time()
{
	// Before init there is no period and no time unit; the count and the notification still
	// happen.
	if (_per_ptr != nullptr)
	{
		const double per_beats = _per_ptr->get_mod_val(-1);
		_lfo.set_period(float(_time_unit_ptr->convert_beats_to_time(per_beats)));
	}
	_settings_count.fetch_add(1, std::memory_order_release);
	wake();
	notify_observer();
}

void LfoModWrapper::notify(NotifierInterface& /*src*/)
{
	_changed_flag.store(true, std::memory_order_release);
	_settings_count.fetch_add(1, std::memory_order_release);
	wake();
	notify_observer();
}

const ModDest& LfoModWrapper::use_dest(int /*index*/) const
{
	return _trig_dest;
}

ModDest& LfoModWrapper::use_dest(int /*index*/)
{
	return _trig_dest;
}

void LfoModWrapper::mod_value_changed(ModDest* /*dest_ptr*/)
{
	ModChannel const* chn_ptr = _trig_dest.get_channel();
	ModSrc const* src_ptr = (chn_ptr != nullptr) ? chn_ptr->get_source() : nullptr;
	// Written negated so that NaN is turned away along with zero and the negative note-offs.
	if (src_ptr == nullptr || ! (src_ptr->get_value() > 0.0f))
	{
		return;
	}
	// The level before the restart shows whether the note changes anything: without resync and
	// with the fade level unmoved, nobody is woken.
	const double fade_old = _fade.get_val();
	_fade.restart();
	if (_resync_flag)
	{
		// Queued, not set on the LFO, so the per-voice copies can still read it before the tick
		// takes it.
		restart_at(_resync_phase);
	}
	if (_resync_flag || _fade.get_val() != fade_old)
	{
		wake();
		notify_observer();
	}
}

void LfoModWrapper::dest_connection_changed(ModDest* /*dest_ptr*/)
{
}

void LfoModWrapper::set_sample_freq(float fs)
{
	_lfo.set_sample_freq(fs);
	_fade.set_sample_freq(fs);
}

void LfoModWrapper::clear_buffers()
{
	_lfo.clear_buffers();
}

void LfoModWrapper::do_tick(int nbr_spl, float& val, float& depth)
{
	advance(nbr_spl, val, depth, true);
}

void LfoModWrapper::advance(int nbr_spl, float& val, float& depth, bool tell_flag)
{
	// Taken before acting, so a change made meanwhile is read next time.
	bool changed_flag = take_flag(_changed_flag);
	if (changed_flag)
	{
		read_settings();
	}
	if (take_flag(_phase_pending_flag))
	{
		// Comes after the settings, which rewind the phase at zero depth: a phase restored
		// together with them wins.
		_lfo.set_phase(_pending_phase.load(std::memory_order_relaxed));
		changed_flag = true;
	}
	// The same limit as in is_at_rest and can_tick_untold. They must agree, or an owner would skip
	// a tick that is due.
	if (_amount >= DEPTH_MIN)
	{
		_fade.tick(nbr_spl);
		_lfo.tick(nbr_spl);
		update_dest_activity(true);
		changed_flag = true;
	}
	else
	{
		update_dest_activity(false);
	}
	if (changed_flag)
	{
		// An LFO value of 0.5 with sign -1, fade level 0.5 and depth 0.2 gives -0.25 before depth
		// and -0.05 after it.
		const float v = _lfo.get_val() * _sign;
		_val = float(double(v) * _fade.get_val());
		_mod_val = _val * _amount;
		if (tell_flag)
		{
			// tick_untold leaves out only this call. Reading settings would still tell the
			// observer through update_time, and can_tick_untold rules that case out.
			notify_observer();
		}
	}
	val = _val;
	depth = _amount;
	_shown_phase.store(_lfo.get_phase(), std::memory_order_relaxed);
}

void LfoModWrapper::read_settings()
{
	if (_depth_ptr == nullptr)
	{
		return;
	}
	_amount = float(_depth_ptr->get_mod_val(-1));
	// Exactly 0 rewinds the cycle; a depth such as 0.0005 only freezes it where it is.
	if (_amount == 0.0f)
	{
		_lfo.set_phase(0.0);
	}
	const ParamLfoWf::Shape shape = ParamLfoWf::get_shape(ParamLfoWf::conv_val_to_wf(_wf_ptr->get_mod_val(-1)));
	_sign = shape._sign;
	_lfo.set_type(shape._type);
	if (_sh_ptr != nullptr)
	{
		_lfo.set_snh(float(_sh_ptr->get_mod_val(-1)));
	}
	if (_smooth_ptr != nullptr)
	{
		_lfo.set_smooth(float(_smooth_ptr->get_mod_val(-1)));
	}
	if (_resync_ptr != nullptr)
	{
		const float r = float(_resync_ptr->get_mod_val(-1));
		// One parameter holds both the switch and the phase: below the threshold its value is the
		// restart phase, from the threshold on resync is off.
		_resync_flag = (r < ParamLfoResync::OFF_THRESHOLD);
		if (_resync_flag)
		{
			_resync_phase = r;
		}
	}
	if (_fade_in_ptr != nullptr)
	{
		_fade.set_ramp_time(float(_time_unit_ptr->convert_beats_to_time(_fade_in_ptr->get_mod_val(-1))));
	}
	// Last, because it tells the observer: the other settings are in place by then.
	update_time();
}

void LfoModWrapper::update_dest_activity(bool active_flag)
{
	_trig_dest.update_active(active_flag);
}

}  // namespace mppi
