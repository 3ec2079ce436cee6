/*
 * Sets up the envelope decay time and supplies its name suffix, with the time scale behind it
 * doing conversion and text.
 */
#include "mppi/ParamAdsrDcy.h"

#include "basic/str_fnc.h"

namespace mppi
{

template <TimeUnit::BasicUnitType BUT>
void ParamAdsrDcy<BUT>::init(double default_val, int automation_level, const char* name, TimeUnit& time_unit)
{
	// Stores the time unit and sets up the name; it leaves out the MIDI side, hence the second
	// call.
	ParamModTimeBase<BUT>::init(default_val, automation_level, name, time_unit);
	MidiModParam::init(default_val, automation_level);
}

template <TimeUnit::BasicUnitType BUT>
void ParamAdsrDcy<BUT>::do_get_name_prefix(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

template <TimeUnit::BasicUnitType BUT>
void ParamAdsrDcy<BUT>::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " ADSR Dcy-T", len);
}

template class ParamAdsrDcy<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
