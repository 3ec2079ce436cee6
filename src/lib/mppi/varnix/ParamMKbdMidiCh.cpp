/*
 * Maps 17 evenly spaced normalized steps to the channels -1 (Omni) to 15 and to their names. A
 * typed text is compared with the names first and read as a number only when none of them occurs
 * in it.
 */
#include "mppi/varnix/ParamMKbdMidiCh.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace mppi
{

const char* const ParamMKbdMidiCh::CH_NAME_0[NBR_CHN + 1] = {
	"Omni", "1", "2", "3", "4", "5", "6", "7", "8",
	"9", "10", "11", "12", "13", "14", "15", "16"
};

void ParamMKbdMidiCh::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Varnix Kbd Channel", len);
}

void ParamMKbdMidiCh::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

double ParamMKbdMidiCh::conv_n_to_d(float norm)
{
	// Adding 0.5 before floor rounds to the nearest step: 0 gives -1, 0.5 gives 7 and 1 gives 15.
	const double chn = std::floor(double(NBR_CHN) * double(norm) + 0.5) - 1.0;
	return std::clamp(chn, -1.0, double(NBR_CHN - 1));
}

float ParamMKbdMidiCh::conv_d_to_n(double val)
{
	return float((val + 1.0) / double(NBR_CHN));
}

void ParamMKbdMidiCh::do_print_val(char* buf, long len, double val) const
{
	const int chn = std::clamp(basic::round_int(val), -1, NBR_CHN - 1);
	basic::strncpy_0(buf, CH_NAME_0[chn + 1], len);
}

// Where a text holds several channel names ("16" holds "1" and "6"), the
// longest one names the channel.
double ParamMKbdMidiCh::do_scan_val(const char* txt, bool& ok) const
{
	if (basic::search_str_ci(CH_NAME_0[0], txt) >= 0)
	{
		ok = true;
		return -1.0;
	}
	// "Ch 12" holds "1", "2" and "12"; the longer name replaces the first match, so the result is
	// channel 11.
	int found = -1;
	size_t found_len = 0;
	for (int chn = 0; chn < NBR_CHN; ++chn)
	{
		const char* name_0 = CH_NAME_0[chn + 1];
		const size_t name_len = std::strlen(name_0);
		if (name_len > found_len && basic::search_str_ci(name_0, txt) >= 0)
		{
			found = chn;
			found_len = name_len;
		}
	}
	if (found >= 0)
	{
		ok = true;
		return double(found);
	}
	// strtol reads what "%ld" reads, and saturates instead of overflowing.
	char* end_ptr = nullptr;
	// The digits 1 to 9 already match a name, so only zeros are left to read here: "0" becomes -1,
	// Omni. When nothing can be read, ok keeps the caller's value.
	const long nbr = std::strtol(txt, &end_ptr, 10);
	if (end_ptr == txt)
	{
		return 0.0;
	}
	ok = true;
	return double(std::clamp(nbr, 0L, long(NBR_CHN)) - 1);
}

}  // namespace mppi
