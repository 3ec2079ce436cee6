/*
 * Converts the keyboard zone setting between normalized value, octave offset and text. The lowest
 * offset, -1 or -2, is fixed per object and sets the number of steps, while the name table is
 * indexed from -2 for both forms.
 */
#include "mppi/varnix/VarnKbdOffset.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

// Names count octaves from 1: offset 0 shows "1" and offset 9 shows "10".
const char* const VarnKbdOffset::_type_name_short_0[NBR_NAMES] = {
	"All", "Off", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"
};

void VarnKbdOffset::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Varnix Kbd Offset", len);
}

void VarnKbdOffset::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "Octave", len);
}

namespace
{

double conv_offset_n_to_d(float norm, int min_offset)
{
	// Rounds to the nearest step: with a minimum of -1, 0.5 gives floor(5.5) - 1 = 4.
	const double offset = std::floor(double(VarnKbdOffset::MAX_OFFSET - min_offset) * double(norm) + 0.5)
		+ double(min_offset);
	return std::clamp(offset, double(min_offset), double(VarnKbdOffset::MAX_OFFSET));
}

}  // namespace

double VarnKbdOffset::denormalize_val(float norm) const
{
	return conv_offset_n_to_d(norm, _min_offset);
}

double ParamMKbdOffset::conv_n_to_d(float norm)
{
	return conv_offset_n_to_d(norm, -1);
}

float VarnKbdOffset::normalize_val(double val) const
{
	return float((val - double(_min_offset)) / double(get_nbr_steps()));
}

void VarnKbdOffset::do_print_val(char* buf, long len, double val) const
{
	// Rounded and clamped first, because the result indexes the name table.
	const int offset = std::clamp(basic::round_int(val), _min_offset, MAX_OFFSET);
	basic::strncpy_0(buf, _type_name_short_0[offset - MIN_OFFSET_LOOP], len);
}

// The text is sought within the names, so "of" finds "Off" and "1" the first
// octave. An empty text lies within every name and is refused.
double VarnKbdOffset::do_scan_val(const char* txt, bool& ok) const
{
	if (txt[0] == '\0')
	{
		return 0.0;
	}
	// Starting at the object's own minimum keeps "All" out of reach of the form without looping.
	for (int offset = _min_offset; offset <= MAX_OFFSET; ++offset)
	{
		if (basic::search_str_ci(txt, _type_name_short_0[offset - MIN_OFFSET_LOOP]) >= 0)
		{
			ok = true;
			return double(offset);
		}
	}
	return 0.0;
}

}  // namespace mppi
