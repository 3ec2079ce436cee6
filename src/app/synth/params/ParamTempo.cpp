/*
 * Keeps the parameter and the time unit at one tempo, with do_set_val choosing the direction.
 * Without a host tempo the parameter's value goes to the unit; with one, the unit's tempo replaces
 * the parameter's value. Until the init that takes a unit has run, do_set_val and force_tempo
 * return at once.
 */
#include "synth/params/ParamTempo.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

#include <cmath>

void ParamTempo::init(double /*default_val*/, int /*automation_level*/)
{
	// Nothing.
}

void ParamTempo::init(double default_val, int automation_level, mppi::TimeUnit& unit)
{
	_unit_ptr = &unit;
	init_base(default_val, automation_level);
}

void ParamTempo::force_tempo(float tempo)
{
	if (_unit_ptr == nullptr)
	{
		return;
	}
	_unit_ptr->set_tempo(tempo);
	do_set_val();
}

void ParamTempo::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Tempo", len);
}

void ParamTempo::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "BPM", len);
}

double ParamTempo::denormalize_val(float norm) const
{
	return float(MAX_TEMPO - MIN_TEMPO) * norm + float(MIN_TEMPO);
}

float ParamTempo::normalize_val(double val) const
{
	// The factor is 1 / 180, the span from 60 to 240: 150 gives 0.5.
	return float((val - MIN_TEMPO) * 0.005555555555555556);
}

void ParamTempo::do_set_val()
{
	if (_unit_ptr == nullptr)
	{
		return;
	}
	if (! can_host_do_tempo())
	{
		_unit_ptr->set_tempo(get_val());
		return;
	}
	const float host_tempo = float(_unit_ptr->get_tempo());
	// The tolerance, about 0.0001 BPM, keeps set_val and this hook from calling each other without
	// end.
	if (std::fabs(host_tempo - get_val()) > 9.9999997e-05f)
	{
		// Runs this hook once more (finding the values equal), then notifies.
		set_val(host_tempo);
	}
}

void ParamTempo::do_print_val(char* buf, long len, double val) const
{
	mppi::print_scaled(buf, len, val, _format_0, 1, 7);
}

double ParamTempo::do_scan_val(const char* txt, bool& ok) const
{
	return mppi::scan_scaled(txt, ok, 1, MIN_TEMPO, MAX_TEMPO);
}
