/*
 * Maps a normalized setting to an LFO period in beats on a base-2 scale and back, and prints and
 * scans it in the shared time unit. The four-argument init must come first: it stores the unit
 * pointer that the text methods pass on.
 */
#include "mppi/ParamLfoPer.h"

#include "basic/str_fnc.h"
#include "mppi/exp_time_scale.h"
#include "mppi/mod_param_txt.h"

#include <cmath>

namespace mppi
{

template <TimeUnit::BasicUnitType BUT>
double ParamLfoPer<BUT>::conv_n_to_d(float norm)
{
	// The exponent is formed in single precision.
	const float e = 14.0f * norm - 6.0f;
	// 0 gives 2^-6 = 1/64 beat, 0.5 gives 2^1 = 2 beats and 1 gives 2^8 = 256 beats.
	return std::exp2(double(e));
}

template <TimeUnit::BasicUnitType BUT>
float ParamLfoPer<BUT>::conv_d_to_n(double val)
{
	// Inverse of conv_n_to_d: 2 beats gives (1 + 6) / 14 = 0.5. val must be above 0, as the
	// logarithm of 0 is minus infinity.
	return float((std::log2(val) + 6) / 14);
}

template <TimeUnit::BasicUnitType BUT>
void ParamLfoPer<BUT>::init(double default_val, int automation_level, const char* name, TimeUnit& time_unit)
{
	_time_unit_ptr = &time_unit;
	ParamNamed::init(default_val, automation_level, name);
	MidiModParam::init(default_val, automation_level);
}

template <TimeUnit::BasicUnitType BUT>
void ParamLfoPer<BUT>::init(double /*default_val*/, int /*automation_level*/, const char* /*name*/)
{
}

template <TimeUnit::BasicUnitType BUT>
void ParamLfoPer<BUT>::get_unit(char* buf, long len) const
{
	print_time_unit(buf, len, _time_unit_ptr);
}

template <TimeUnit::BasicUnitType BUT>
void ParamLfoPer<BUT>::do_get_name_prefix(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

template <TimeUnit::BasicUnitType BUT>
void ParamLfoPer<BUT>::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " LFO Per", len);
}

template <TimeUnit::BasicUnitType BUT>
void ParamLfoPer<BUT>::do_print_val(char* buf, long len, double val) const
{
	print_beats(buf, len, val, _time_unit_ptr);
}

template <TimeUnit::BasicUnitType BUT>
double ParamLfoPer<BUT>::do_scan_val(const char* txt, bool& ok) const
{
	return scan_beats(txt, ok, _time_unit_ptr, MIN_BEATS, MAX_BEATS);
}

template class ParamLfoPer<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
