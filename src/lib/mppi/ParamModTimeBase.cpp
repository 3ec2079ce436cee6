/*
 * Gives the envelope times their common scale and their text in the shared time unit. The
 * four-argument init must run before the text methods, and a derived class that is also a MIDI
 * parameter has to call MidiModParam::init itself.
 */
#include "mppi/ParamModTimeBase.h"

#include "mppi/exp_time_scale.h"
#include "mppi/mod_param_txt.h"

namespace mppi
{

template <TimeUnit::BasicUnitType BUT>
void ParamModTimeBase<BUT>::init(double default_val, int automation_level, const char* name, TimeUnit& time_unit)
{
	// Kept by address, so the time unit must outlive this parameter.
	_time_unit_ptr = &time_unit;
	ParamNamed::init(default_val, automation_level, name);
}

template <TimeUnit::BasicUnitType BUT>
void ParamModTimeBase<BUT>::init(double /*default_val*/, int /*automation_level*/, const char* /*name*/)
{
}

template <TimeUnit::BasicUnitType BUT>
void ParamModTimeBase<BUT>::get_unit(char* buf, long len) const
{
	print_time_unit(buf, len, _time_unit_ptr);
}

template <TimeUnit::BasicUnitType BUT>
double ParamModTimeBase<BUT>::conv_n_to_d(double norm)
{
	// K and MAX_BEATS must match those in conv_d_to_n, or a value would not survive the round
	// trip.
	return exp_time_n_to_d(norm, K, MAX_BEATS);
}

template <TimeUnit::BasicUnitType BUT>
float ParamModTimeBase<BUT>::conv_d_to_n(double val)
{
	return float(exp_time_d_to_n(val, K, MAX_BEATS));
}

template <TimeUnit::BasicUnitType BUT>
void ParamModTimeBase<BUT>::do_print_val(char* buf, long len, double val) const
{
	print_beats(buf, len, val, _time_unit_ptr);
}

template <TimeUnit::BasicUnitType BUT>
double ParamModTimeBase<BUT>::do_scan_val(const char* txt, bool& ok) const
{
	// Zero is a valid time here, unlike the LFO period with its 1/64 beat minimum.
	return scan_beats(txt, ok, _time_unit_ptr, 0.0, MAX_BEATS);
}

template class ParamModTimeBase<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
