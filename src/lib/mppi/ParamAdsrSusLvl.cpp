/*
 * Sets up, names and converts a signed sustain level: normalized 0..1 maps to plain -1..1, and
 * text carries it as a percentage.
 */
#include "mppi/ParamAdsrSusLvl.h"

#include "basic/str_fnc.h"
#include "mppi/mod_param_txt.h"

namespace mppi
{

void ParamAdsrSusLvl::init(double default_val, int automation_level, const char* name)
{
	ParamNamed::init(default_val, automation_level, name);
	MidiModParam::init(default_val, automation_level);
}

void ParamAdsrSusLvl::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

double ParamAdsrSusLvl::denormalize_val(float norm) const
{
	// Single precision, as the level reaches the envelope.
	return double(2.0f * norm - 1.0f);
}

void ParamAdsrSusLvl::do_get_name_prefix(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

void ParamAdsrSusLvl::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " ADSR Sus-L", len);
}

void ParamAdsrSusLvl::do_print_val(char* buf, long len, double val) const
{
	// 0.25 prints as 25.0, and full level as 100.0, which just fits the five characters.
	print_scaled(buf, len, val, "%.1f", 100, 5);
}

double ParamAdsrSusLvl::do_scan_val(const char* txt, bool& ok) const
{
	// Typed 25 becomes 0.25; unlike the ADSR amount, the result goes back unchanged whatever ok
	// says.
	return scan_scaled(txt, ok, 0.01, -1.0, 1.0);
}

}  // namespace mppi
