/*
 * Prints the pan as a side letter with a percentage and reads the same form back, along with
 * signed numbers.
 */
#include "jx_lib/ParamVoicePan.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "mppi/params/scan_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace jx_lib
{

void ParamVoicePan::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

void ParamVoicePan::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " Pan", len);
}

void ParamVoicePan::do_print_val(char* buf, long len, double val) const
{
	// Half a percent is the limit, so "R 0" and "L 0" do not appear: 0.004 prints "Mid", 0.006
	// prints "R 1".
	if (std::fabs(val) <= 0.005)
	{
		basic::strncpy_0(buf, "Mid", len);
		return;
	}
	char txt_0[64];
	std::snprintf(txt_0, sizeof(txt_0), (val > 0) ? "R %d" : "L %d", basic::round_int(std::fabs(val) * 100));
	basic::strncpy_0(buf, txt_0, len);
}

// "Mid", or a percentage after the side letter that stands last ("L 30"), after
// a minus sign, or alone (to the right).
double ParamVoicePan::do_scan_val(const char* txt, bool& ok) const
{
	if (basic::search_str_ci("mid", txt) >= 0)
	{
		ok = true;
		return 0.0;
	}
	const long pos_l = basic::search_str_ci("l", txt);
	const long pos_r = basic::search_str_ci("r", txt);
	double sign = 1;
	const char* num_0 = txt;
	if (pos_l >= 0 || pos_r >= 0)
	{
		// A missing letter has a negative position and loses to one at position 0. In "L 30" the
		// positions are 0 and -1, so the number is read after the "L" and gives -0.3.
		const bool left_flag = (pos_l > pos_r);
		sign = left_flag ? -1 : 1;
		num_0 = txt + (left_flag ? pos_l : pos_r) + 1;
	}
	else if (const char* minus_0 = std::strchr(txt, '-'); minus_0 != nullptr)
	{
		// The sign is taken here and the number read behind it, so "-30" also gives -0.3.
		sign = -1;
		num_0 = minus_0 + 1;
	}
	double x = 0.0;
	if (! mppi::scan_number(num_0, x))
	{
		return 0.0;
	}
	ok = true;
	// Percentages beyond 100 end at the side: "R 150" gives 1.
	return std::clamp(sign * 0.01 * x, -1.0, 1.0);
}

}  // namespace jx_lib
