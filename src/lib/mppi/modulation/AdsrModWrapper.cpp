/*
 * Runs one linear envelope from settings registered as parameters of their own, and gives its
 * velocity-scaled value and the amount to the wrapper base. Changed settings and triggers are only
 * flagged when they arrive; do_tick takes both flags, then advances the envelope. init has to come
 * first, since it provides the time unit and the parameters that the reading methods use.
 */
#include "mppi/modulation/AdsrModWrapper.h"

#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamAdsrAtk.h"
#include "mppi/modulation/ParamAdsrDcy.h"
#include "mppi/modulation/ParamAdsrRls.h"
#include "mppi/modulation/ParamAdsrSusLvl.h"
#include "mppi/modulation/ParamAdsrSusTime.h"
#include "mppi/modulation/ParamAdsrVelo.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/modulation/register_sub_param.h"
#include "mppi/modulation/take_flag.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace mppi
{

namespace
{

// The envelope holds its sustain level from this length on.
constexpr float SUS_HOLD_S = 1999;

}  // namespace

AdsrModWrapper::AdsrModWrapper()
{
	_trig_dest.set_container(this);
}

void AdsrModWrapper::init(std::string const& name, PluginInternal& registry, int automation_level, bool with_velo_flag)
{
	_time_unit_ptr = &registry.get_time_unit();
	TimeUnit& tu = *_time_unit_ptr;
	const char* name_0 = name.c_str();
	const int al = automation_level;
	_amt_ptr = register_sub_param<ParamAdsrAmt>(registry, *this, _sub_set, 0.0, al, name_0);
	_atk_ptr = register_sub_param<ParamAtk>(registry, *this, _sub_set, 0.0, al, name_0, tu);
	_dcy_ptr = register_sub_param<ParamDcy>(registry, *this, _sub_set, 0.0, al, name_0, tu);
	_sus_time_ptr = register_sub_param<ParamSusTime>(registry, *this, _sub_set, 1.0, al, name_0, tu);
	_sus_lvl_ptr = register_sub_param<ParamAdsrSusLvl>(registry, *this, _sub_set, 1.0, al, name_0);
	_rls_ptr = register_sub_param<ParamRls>(registry, *this, _sub_set, 0.0, al, name_0, tu);
	set_name(name);
	if (with_velo_flag)
	{
		// Without this parameter _velo_sens keeps its initial 1, and the velocity scales the
		// output in full.
		_velo_ptr = register_sub_param<ParamAdsrVelo>(registry, *this, _sub_set, 0.0, al, name_0);
	}
}

void AdsrModWrapper::set_name(std::string const& name)
{
	_trig_dest.set_name(name + " ADSR Trig Dest");
}

void AdsrModWrapper::set_default_state()
{
	NormalizedParamInterface* const param_arr[] =
	{
		_amt_ptr, _atk_ptr, _dcy_ptr, _sus_time_ptr, _sus_lvl_ptr, _rls_ptr, _velo_ptr
	};
	// Paired with param_arr by index, so both lists must keep the same order and length.
	const double val_arr[] = { 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0 };
	for (size_t i = 0; i < std::size(param_arr); ++i)
	{
		if (param_arr[i] != nullptr)
		{
			param_arr[i]->set_val(val_arr[i]);
		}
	}
	wake();
	notify_observer();
}

void AdsrModWrapper::set_poly_mode(bool poly_flag)
{
	MidiModParam* const param_arr[] =
	{
		_amt_ptr, _atk_ptr, _dcy_ptr, _sus_time_ptr, _sus_lvl_ptr, _rls_ptr, _velo_ptr
	};
	for (MidiModParam* param_ptr : param_arr)
	{
		if (param_ptr != nullptr)
		{
			param_ptr->set_poly_mode(poly_flag);
		}
	}
}

void AdsrModWrapper::update_time()
{
	// The attack pointer stands for all four times: before init there is no time unit to convert
	// with either.
	if (_atk_ptr != nullptr)
	{
		TimeUnit const& tu = *_time_unit_ptr;
		_env.set_attack_time(float(tu.convert_beats_to_time(_atk_ptr->get_mod_val(-1))));
		_env.set_decay_time(float(tu.convert_beats_to_time(_dcy_ptr->get_mod_val(-1))));
		const double sus_beats = _sus_time_ptr->get_mod_val(-1);
		// 256 beats or more become 1999 s at any tempo; 255 beats still go through the conversion.
		_env.set_sustain_time(
			(sus_beats >= SUS_HOLD_BEATS) ? SUS_HOLD_S : float(tu.convert_beats_to_time(sus_beats))
		);
		_env.set_release_time(float(tu.convert_beats_to_time(_rls_ptr->get_mod_val(-1))));
	}
	_settings_count.fetch_add(1, std::memory_order_release);
	wake();
	notify_observer();
}

void AdsrModWrapper::notify(NotifierInterface& /*src*/)
{
	// The values are read at the next tick, so several changes before it cost a single read.
	_changed_flag.store(true, std::memory_order_release);
	_settings_count.fetch_add(1, std::memory_order_release);
	wake();
	notify_observer();
}

const ModDest& AdsrModWrapper::use_dest(int /*index*/) const
{
	return _trig_dest;
}

ModDest& AdsrModWrapper::use_dest(int /*index*/)
{
	return _trig_dest;
}

void AdsrModWrapper::mod_value_changed(ModDest* /*dest_ptr*/)
{
	// Only the arrival is kept: read_trigger takes the value the source has at the tick.
	_trig_pending_flag.store(true, std::memory_order_release);
	wake();
	notify_observer();
}

void AdsrModWrapper::dest_connection_changed(ModDest* /*dest_ptr*/)
{
}

void AdsrModWrapper::do_tick(int nbr_spl, float& val, float& amount)
{
	bool read_flag = false;
	// Settings go before the trigger: a note-on that comes together with a raised amount then
	// finds the envelope running.
	if (take_flag(_changed_flag))
	{
		read_settings();
		read_flag = true;
	}
	if (take_flag(_trig_pending_flag))
	{
		read_trigger();
		read_flag = true;
	}
	// Bits are compared, not floats, so a value that stays NaN counts as unchanged, while 0 and -0
	// count as different.
	const uint32_t old_val = std::bit_cast<uint32_t>(_val);
	const uint32_t old_mod_val = std::bit_cast<uint32_t>(_mod_val);
	if (_running_flag)
	{
		_env.skip_block(nbr_spl);
		// At velocity 0.5 the factor is 0.5 with sensitivity 1, 0.75 with 0.5, and 1 with 0.
		_val = _env.get_val() * ((_velo - 1) * _velo_sens + 1);
	}
	else
	{
		_val = 0.0f;
	}
	_trig_dest.update_active(_running_flag);
	_mod_val = _val * _amount;
	// A held sustain tells nobody: its value is the one already told.
	if (_running_flag
	 && (read_flag
	     || std::bit_cast<uint32_t>(_val) != old_val
	     || std::bit_cast<uint32_t>(_mod_val) != old_mod_val))
	{
		notify_observer();
	}
	val = _val;
	amount = _amount;
}

void AdsrModWrapper::read_settings()
{
	if (_amt_ptr == nullptr)
	{
		return;
	}
	const float amt = float(_amt_ptr->get_mod_val(-1));
	const float sus = float(_sus_lvl_ptr->get_mod_val(-1));
	if (_velo_ptr != nullptr)
	{
		_velo_sens = float(_velo_ptr->get_mod_val(-1));
	}
	_env.set_sustain_level(sus);
	// Besides loading the times, this raises the settings count and tells the observer.
	update_time();
	_amount = amt;
	// The test is on the magnitude and strict: -0.5 runs, exactly 0.001f does not.
	const bool running_flag = (std::abs(double(amt)) > double(0.001f));
	// Cleared once, on the way from running to off, not at each settings read while off.
	if (_running_flag && ! running_flag)
	{
		_env.clear_buffers();
	}
	_running_flag = running_flag;
}

// Only a running envelope takes triggers: a note-on while the amount is off
// is lost.
void AdsrModWrapper::read_trigger()
{
	ModChannel const* chn_ptr = _trig_dest.get_channel();
	ModSrc const* src_ptr = (chn_ptr != nullptr) ? chn_ptr->get_source() : nullptr;
	const float v = (src_ptr != nullptr) ? src_ptr->get_value() : 0.0f;
	if (! _running_flag)
	{
		return;
	}
	// 0.8 is stored as the velocity and starts a note. -1 releases it and leaves the velocity, so
	// the release keeps its scale. Values from -0.5 to 0 do nothing, which covers the 0 read when
	// no source is connected.
	if (v > 0.0f)
	{
		_velo = v;
		_env.note_on();
	}
	else if (v < -0.5f)
	{
		_env.note_off();
	}
}

}  // namespace mppi
