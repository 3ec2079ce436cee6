/*
 * Names, prints and reads a placeholder parameter whose text is the plain number.
 */
#include "mppi/params/ParamReserved.h"

#include "basic/str_fnc.h"
#include "mppi/params/scan_number.h"

#include <algorithm>

namespace mppi
{

void ParamReserved::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Reserved", len);
}

void ParamReserved::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

void ParamReserved::do_print_val(char* buf, long len, double val) const
{
	char txt_0[64];
	basic::print_float(txt_0, val, 6);
	basic::strncpy_0(buf, txt_0, len);
}

double ParamReserved::do_scan_val(const char* txt, bool& ok) const
{
	double val = 0.0;
	if (! scan_number(txt, val))
	{
		return 0.0;
	}
	// Set only on success: a text without a finite number returns 0 and leaves ok as passed in. A
	// typed 1.7 is accepted as 1.
	ok = true;
	return std::clamp(val, 0.0, 1.0);
}

}  // namespace mppi
