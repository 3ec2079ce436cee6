/*
 * Converts between values and texts for names from a table and for gains in decibels. Each printer
 * has a scanner that accepts its output, silence included.
 */
#include "jx_lib/param_txt.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "mppi/params/scan_number.h"

#include <algorithm>
#include <cmath>

namespace jx_lib
{

namespace
{

// 20 / ln 10 and ln 10 / 20.
constexpr double db_per_ln = 8.685889638065035;
constexpr double ln_per_db = 0.11512925464970229;
// The limit corresponds to -100 dB.
constexpr double silence_gain = 0.00001;

}  // namespace

void print_name(char* buf, long len, double val, const char* const name_arr[], int nbr_names, const char* err_0)
{
	const int index = basic::round_int(val);
	const bool in_flag = (index >= 0 && index < nbr_names);
	basic::strncpy_0(buf, in_flag ? name_arr[index] : err_0, len);
}

int find_name(const char* txt, const char* const name_arr[], int nbr_names)
{
	for (int index = 0; index < nbr_names; ++index)
	{
		// The name is sought inside the text, so extra words around it do no harm; if several
		// names occur, the lowest index wins.
		if (basic::search_str_ci(name_arr[index], txt) >= 0)
		{
			return index;
		}
	}
	return -1;
}

void print_db(char* buf, long len, double gain, bool silence_flag)
{
	// NaN and negative gains print as silence too, never as "nan".
	if (silence_flag && ! (gain > silence_gain))
	{
		basic::strncpy_0(buf, "-oo", len);
		return;
	}
	// The scale turns the natural logarithm into decibels: a gain of 0.5 gives -0.693 x 8.686 =
	// "-6.0". Without silence_flag the gain must be above 0.
	mppi::print_scaled(buf, len, std::log(gain), "%.1f", db_per_ln, 5);
}

double scan_db(const char* txt, bool& ok, double lo, double hi, bool silence_flag)
{
	// Tested before the number because "-oo" holds no digits. The result is 0 whatever lo is.
	if (silence_flag && basic::search_str_ci("oo", txt) >= 0)
	{
		ok = true;
		return 0.0;
	}
	double db = 0.0;
	if (! mppi::scan_number(txt, db))
	{
		return 0.0;
	}
	ok = true;
	// "-6" gives exp(-0.691) = 0.501; lo must not exceed hi.
	return std::clamp(std::exp(db * ln_per_db), lo, hi);
}

}  // namespace jx_lib
