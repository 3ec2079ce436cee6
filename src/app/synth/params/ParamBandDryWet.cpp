/*
 * Handles the text of a balance whose plain value is the wet share from 0 to 1, shown as a dry and
 * wet pair in percent.
 */
#include "synth/params/ParamBandDryWet.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

#include <cstdio>

void ParamBandDryWet::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

void ParamBandDryWet::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " Dry/Wet", len);
}

void ParamBandDryWet::do_print_val(char* buf, long len, double val) const
{
	char txt_0[512];
	// A value of 0.25 prints "[75.0]/[25.0]".
	std::snprintf(txt_0, sizeof(txt_0), "[%.1f]/[%.1f]", 100 - 100 * val, 100 * val);
	basic::strncpy_0(buf, txt_0, len);
}

double ParamBandDryWet::do_scan_val(const char* txt, bool& ok) const
{
	return mppi::scan_scaled(txt, ok, 0.01, 0, 1);
}
