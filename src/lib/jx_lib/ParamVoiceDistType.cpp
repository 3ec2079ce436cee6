/*
 * Prints the distortion character as a percentage followed by the name of the nearer end, and
 * reads a typed percentage back as a value from 0 to 1.
 */
#include "jx_lib/ParamVoiceDistType.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

#include <cstdio>

namespace jx_lib
{

const char* const ParamVoiceDistType::NAME_0_ARR[2] = { "Odrv", "Pnch" };

void ParamVoiceDistType::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

void ParamVoiceDistType::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " Dist Type", len);
}

void ParamVoiceDistType::do_print_val(char* buf, long len, double val) const
{
	char name_0[16];
	// Rounding picks the name, so 0.3 prints as "30.0 Odrv" and 0.7 as "70.0 Pnch".
	print_name(name_0, sizeof(name_0), val, NAME_0_ARR, 2, "# ERROR #");
	char txt_0[512];
	std::snprintf(txt_0, sizeof(txt_0), "%.1f %s", val * 100, name_0);
	basic::strncpy_0(buf, txt_0, len);
}

double ParamVoiceDistType::do_scan_val(const char* txt, bool& ok) const
{
	return mppi::scan_scaled(txt, ok, 0.01, 0, 1);
}

}  // namespace jx_lib
