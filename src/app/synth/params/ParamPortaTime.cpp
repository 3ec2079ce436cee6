/*
 * Borrows the voice delay time's conversions, holds the value in seconds and turns it to
 * milliseconds only for text.
 */
#include "synth/params/ParamPortaTime.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "jx_lib/ParamVoiceDlyTime.h"
#include "jx_lib/param_txt.h"

#include <cstdio>

// The band delay's law, in seconds here.
double ParamPortaTime::denormalize_val(float norm) const
{
	return jx_lib::ParamVoiceDlyTime::conv_n_to_d(norm);
}

float ParamPortaTime::normalize_val(double val) const
{
	return jx_lib::ParamVoiceDlyTime::conv_d_to_n(val);
}

void ParamPortaTime::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Portamento time", len);
}

void ParamPortaTime::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "ms", len);
}

void ParamPortaTime::do_print_val(char* buf, long len, double val) const
{
	char txt_0[64];
	// Rounded to whole milliseconds: 0.0123 s prints as 12, so scanning the text back can lose the
	// fraction.
	std::snprintf(txt_0, sizeof(txt_0), "%d", basic::round_int(val * 1000));
	basic::strncpy_0(buf, txt_0, len);
}

double ParamPortaTime::do_scan_val(const char* txt, bool& ok) const
{
	// The factor brings milliseconds to seconds, 250 to 0.25; the limits are in seconds.
	return mppi::scan_scaled(txt, ok, 0.001, 0, MAX_TIME);
}
