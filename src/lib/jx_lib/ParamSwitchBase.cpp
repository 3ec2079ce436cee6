/*
 * Rounds values to whole numbers both ways and uses them as the index into the two value names,
 * for printing as for reading.
 */
#include "jx_lib/ParamSwitchBase.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"
#include "mppi/params/scan_number.h"

#include <algorithm>
#include <cmath>

namespace jx_lib
{

ParamSwitchBase::ParamSwitchBase(const char* name_0, const char* off_0, const char* on_0, bool number_flag)
:	_name_0(name_0)
,	_val_name_0_arr { off_0, on_0 }
,	_number_flag(number_flag)
{
}

void ParamSwitchBase::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, _name_0, len);
}

void ParamSwitchBase::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

double ParamSwitchBase::denormalize_val(float norm) const
{
	return basic::round_int(norm);
}

float ParamSwitchBase::normalize_val(double val) const
{
	return float(basic::round_int(val));
}

void ParamSwitchBase::do_print_val(char* buf, long len, double val) const
{
	print_name(buf, len, val, _val_name_0_arr, 2, "### ERROR ###");
}

double ParamSwitchBase::do_scan_val(const char* txt, bool& ok) const
{
	// Names are tried first, so a number is only considered when no name matches.
	const int index = find_name(txt, _val_name_0_arr, 2);
	if (index >= 0)
	{
		ok = true;
		return index;
	}
	double x = 0.0;
	if (! _number_flag || ! mppi::scan_number(txt, x))
	{
		// Leaves ok untouched, so only a successful reading sets it.
		return 0.0;
	}
	// The fraction is dropped and the rest limited: 0.9 gives 0 and 7 gives 1.
	ok = true;
	// Whole numbers only, as "%d" reads them.
	return std::clamp(std::trunc(x), 0.0, 1.0);
}

}  // namespace jx_lib
