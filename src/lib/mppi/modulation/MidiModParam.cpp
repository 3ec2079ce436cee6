/*
 * Turns the value arriving at a modulation destination into a shaped one, kept once for the
 * parameter or, in poly mode, per note. mod_value_changed reads the source, applies the curve,
 * stores the result and passes it on scaled by the sensibility; do_get_mod scales the stored value
 * again at each read. Values are relaxed atomics, and the poly flag guards the array that poly
 * mode needs.
 */
#include "mppi/modulation/MidiModParam.h"

#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/host/NotifiedInterface.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

namespace
{

constexpr auto RLX = std::memory_order_relaxed;

// Integer part of a product; saturates instead of overflowing on wild inputs.
int floor_int(double x)
{
	// Negated so that NaN lands here too and gives -1000000000. Large positive values go on to the
	// min below, so the cast stays within int.
	if (! (x > -1e9))
	{
		return (x < 0 || std::isnan(x)) ? -1000000000 : 1000000000;
	}
	return int(std::floor(std::min(x, 1e9)));
}

double smooth_step(double t)
{
	t = std::clamp(t, 0.0, 1.0);
	return t * t * (3 - 2 * t);
}

// Curves 1 to 12, for x in 0..1.
double map_unipolar(int curve, double x)
{
	switch (curve)
	{
	case 0: return x;
	case 1: { const double u = x - 1; return 1 - u * u; }
	case 2: { const double u = (x - 1) * (x - 1); return 1 - u * u; }
	case 3: return x * x;
	case 4: return x * x * x * x;
	case 5: return x * x * (3 - 2 * x);
	// The clamp in smooth_step makes flat ends: this one is 0 up to x = 0.375 and 1 from 0.625 on.
	// Curve 7 is done at 0.25, curve 8 starts at 0.75.
	case 6: return smooth_step(4 * x - 1.5);
	case 7: return smooth_step(4 * x);
	case 8: return smooth_step(4 * x - 3);
	// x = 0.6 gives 2 steps, so 0.5; the full 1 is reached only at x = 1.
	case 9: return floor_int(4 * x) * 0.25;
	case 10: return floor_int(16 * x) * 0.0625;
	// Steps of 12/128: x = 0.5 gives 5 steps, 0.46875, and x = 1 gives 10, 0.9375.
	case 11: return floor_int(x * 10.666666666666666) * 0.09375;
	// The position inside such a step: x = 0.5 is 64, remainder 4, so 0.333.
	case 12: return (floor_int(128 * x) % 12) / 12.0;
	default: return 0.0;
	}
}

}  // namespace

MidiModParam::MidiModParam() = default;

const ModDest& MidiModParam::use_dest(int /*index*/) const
{
	return _dest;
}

ModDest& MidiModParam::use_dest(int /*index*/)
{
	return _dest;
}

void MidiModParam::mod_value_changed(ModDest* /*dest_ptr*/)
{
	float mod = 0.0f;
	ModChannel* chn_ptr = _dest.get_channel();
	if (chn_ptr == nullptr)
	{
		clear_values();
	}
	else
	{
		ModSrc const* src_ptr = chn_ptr->get_source();
		const float value = (src_ptr != nullptr) ? src_ptr->get_value() : 0.0f;
		const int index = (src_ptr != nullptr) ? src_ptr->get_index() : -1;
		const float shaped = map_mod(value);
		mod = shaped * _sens.load(RLX);
		const bool per_note_flag = (index >= 0);
		_per_note_flag.store(per_note_flag, RLX);
		if (! _poly_flag.load(std::memory_order_acquire))
		{
			// Stored before the sensibility, so a new sensibility acts on a held value without
			// waiting for the source.
			_mono_val.store(shaped, RLX);
		}
		else
		{
			if (per_note_flag && index < NBR_NOTES)
			{
				_poly_val_arr[size_t(index)].store(shaped, RLX);
			}
			// The extra last slot takes each value, per-note or not, and serves the voices that
			// have no slot of their own.
			_poly_val_arr[NBR_NOTES].store(shaped, RLX);
		}
	}
	set_mod(mod);
	do_set_val();
	mark_changed();
	notify_observer();
	notify_mod_obs();
}

void MidiModParam::dest_connection_changed(ModDest* /*dest_ptr*/)
{
	// Values from the former connection are dropped, so reads give 0 until a source sends again.
	clear_values();
	set_mod(0.0f);
	do_set_val();
	mark_changed();
	notify_observer();
}

void MidiModParam::set_curve(int curve)
{
	_curve.store(curve, RLX);
	notify_mod_obs();
}

void MidiModParam::set_sensibility(float sens)
{
	_sens.store(sens, RLX);
	do_mod_setup_changed();
	mark_changed();
	notify_mod_obs();
}

void MidiModParam::init(double default_val, int automation_level)
{
	init_base(default_val, automation_level);
	update_midi_dest_name();
	_dest.set_container(this);
	_poly_flag.store(false, RLX);
	clear_values();
	do_mod_setup_changed();
	mark_changed();
}

void MidiModParam::update_midi_dest_name()
{
	char name_0[256] = {};
	get_name(name_0, sizeof(name_0));
	_dest.set_name(name_0);
}

void MidiModParam::set_poly_mode(bool poly_flag)
{
	// Created before the flag is released, so a reader that sees poly mode also sees the array. It
	// is kept when the mode goes off.
	if (poly_flag && _poly_val_arr == nullptr)
	{
		_poly_val_arr = std::make_unique<std::atomic<float>[]>(NBR_VAL_POLY);
	}
	_poly_flag.store(poly_flag, std::memory_order_release);
	// After the flag, since clear_values leaves the array alone in mono mode.
	clear_values();
	do_mod_setup_changed();
	mark_changed();
}

float MidiModParam::map_mod(float x) const
{
	return map_curve(_curve.load(RLX), x);
}

float MidiModParam::map_curve(int curve, double x)
{
	if (curve < 0 || curve >= NBR_CURVES)
	{
		return 0.0f;
	}
	if (curve <= 12)
	{
		return float(map_unipolar(curve, x));
	}
	// Bipolar twins: smooth ones act on the distance from the centre with the
	// side's sign, stepped ones are stretched to -1..1.
	const double b = 2 * x - 1;
	const double s = (b > 0) ? 1.0 : (b < 0) ? -1.0 : 0.0;
	const double a = std::abs(b);
	switch (curve)
	{
	case 13: return float(b);
	// Twice the unipolar step minus 1: x = 0.6 gives 0, x = 1 gives 1.
	case 22: return float(floor_int(4 * x) * 0.5 - 1);
	case 23: return float(floor_int(16 * x) * 0.125 - 1);
	case 24: return float(floor_int(x * 10.666666666666666) * 0.1875 - 1);
	case 25: return float((floor_int(128 * x) % 12) / 6.0 - 1);
	// Curves 14 to 21 mirror 1 to 8. Curve 16 at x = 0.25: b is -0.5, the distance 0.5 squares to
	// 0.25, and the sign makes it -0.25.
	default: return float(s * map_unipolar(curve - 13, a));
	}
}

float MidiModParam::do_get_mod(int voice) const
{
	const float sens = _sens.load(RLX);
	if (! _poly_flag.load(std::memory_order_acquire))
	{
		return _mono_val.load(RLX) * sens;
	}
	// A voice outside the note range reads the latest value.
	const bool note_flag = _per_note_flag.load(RLX) && voice >= 0 && voice < NBR_NOTES;
	const int index = note_flag ? voice : NBR_NOTES;
	return _poly_val_arr[size_t(index)].load(RLX) * sens;
}

void MidiModParam::clear_values()
{
	_mono_val.store(0.0f, RLX);
	// A mono parameter's kept array is cleared again when poly mode returns.
	if (_poly_flag.load(std::memory_order_acquire))
	{
		for (int i = 0; i < NBR_VAL_POLY; ++i)
		{
			_poly_val_arr[size_t(i)].store(0.0f, RLX);
		}
	}
}

void MidiModParam::notify_mod_obs()
{
	if (_mod_obs_ptr != nullptr)
	{
		_mod_obs_ptr->notify(*this);
	}
}

}  // namespace mppi
