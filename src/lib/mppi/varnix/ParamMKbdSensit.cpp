/*
 * Keeps the sensitivity as a fraction that is its own normalized value. The factor of 100 appears
 * only in texts: printing multiplies by it, scanning divides by it.
 */
#include "mppi/varnix/ParamMKbdSensit.h"

#include "basic/str_fnc.h"
#include "mppi/params/scan_number.h"

#include <algorithm>
#include <cstdio>

namespace mppi
{

void ParamMKbdSensit::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Varnix Kbd Sens", len);
}

void ParamMKbdSensit::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

double ParamMKbdSensit::denormalize_val(float norm) const
{
	return double(norm);
}

float ParamMKbdSensit::normalize_val(double val) const
{
	return float(val);
}

void ParamMKbdSensit::do_print_val(char* buf, long len, double val) const
{
	char txt_0[64];
	// The plus sign is printed too: 0.5 shows as "+50.00".
	std::snprintf(txt_0, sizeof(txt_0), "%+3.2f", val * 100.0);
	basic::strncpy_0(buf, txt_0, len);
}

double ParamMKbdSensit::do_scan_val(const char* txt, bool& ok) const
{
	double val = 0.0;
	if (!scan_number(txt, val))
	{
		return 0.0;
	}
	ok = true;
	// "150" becomes 1.5 and is held at 1.
	return std::clamp(val / 100.0, 0.0, 1.0);
}

}  // namespace mppi
