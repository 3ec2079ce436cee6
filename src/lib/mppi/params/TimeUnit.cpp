#include "mppi/params/TimeUnit.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "mppi/params/scan_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace mppi
{

const char* const TimeUnit::UNIT_TXT_0[UnitType_NBR_ELT] = { "s", "beat", "ms" };

namespace
{

// Denominators tried for beat fractions, in this order.
const int frac_list[] =
{
	2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 20, 24, 32, 48, 64, 96, 128, 192, 256
};

// Largest number written with nbr_digits digits (at most 4), or -1 when there
// is no room for a digit at all.
long max_for_digits(long nbr_digits)
{
	if (nbr_digits < 0)
	{
		return -1;
	}
	long p = 1;
	for (long i = 0; i < std::min(nbr_digits, 4L); ++i)
	{
		p *= 10;
	}
	return p - 1;
}

// Times just under a decimal step would otherwise print as 0.99999.
const double print_lift = 1.00001;

}  // namespace

double TimeUnit::convert_time(double sec) const
{
	switch (_unit)
	{
	case UnitType_BEAT:
		return convert_time_to_beats(sec);
	case UnitType_MS:
		return sec * 1000;
	default:
		return sec;
	}
}

void TimeUnit::print_time(char* buf, double sec, int len) const
{
	if (_unit == UnitType_BEAT)
	{
		print_beat_fraction(buf, convert_time_to_beats(sec), len);
		return;
	}
	const double x = (_unit == UnitType_MS) ? sec * 1000 * print_lift : sec * print_lift;
	char txt_0[64];
	std::snprintf(txt_0, sizeof(txt_0), "%g", x);
	basic::strncpy_0(buf, txt_0, long(len) + 1);
}

void TimeUnit::print_beat_fraction(char* buf, double beats, int len)
{
	const double x = beats * print_lift;
	const double x_floor = std::floor(x);
	// Saturated: a wild value must not overflow the integer part.
	const int ip = std::isnan(x_floor) ? 0 : int(std::clamp(x_floor, -2147483648.0, 2147483647.0));

	char int_0[16] = "";
	long int_room = 0;
	if (ip > 0)
	{
		std::snprintf(int_0, sizeof(int_0), "%d", ip);
		int_room = long(std::strlen(int_0)) + 1;  // with the space before a fraction
	}

	const long frac_room = long(len) - int_room - 1;  // 1 for the slash
	const long num_digits = frac_room / 2;
	const long den_digits = frac_room - num_digits;
	const long max_num = max_for_digits(num_digits);
	const long max_den = max_for_digits(den_digits);

	char txt_0[64] = "";
	if (num_digits < 1)
	{
		if (long(std::strlen(int_0)) + 1 <= len)
		{
			basic::strncpy_0(txt_0, int_0, sizeof(txt_0));
		}
	}
	else
	{
		const double frac = x - double(ip);
		double best_err = 1.0;
		long best_num = 0;
		long best_den = 1;
		for (const int d : frac_list)
		{
			const long n = basic::round_int(frac * d);
			// A short numerator lends a digit to the denominator.
			const bool fits =
				   (n <= max_num && d <= max_den)
				|| (10 * n <= max_num && d <= 10 * max_den + 9);
			if (! fits)
			{
				break;
			}
			const double err = std::fabs(frac - double(n) / double(d));
			if (err < best_err)
			{
				// Large fractions that are only a little closer read worse.
				if (max_num > 9 && d > 15 && n > 8)
				{
					break;
				}
				best_err = err;
				best_num = n;
				best_den = d;
			}
		}

		if (ip == 0 && best_num == 0)
		{
			std::snprintf(txt_0, sizeof(txt_0), "0");
		}
		else if (best_num == best_den)
		{
			std::snprintf(txt_0, sizeof(txt_0), "%ld", long(ip) + 1);
		}
		else if (best_num > 0)
		{
			if (ip > 0)
			{
				std::snprintf(txt_0, sizeof(txt_0), "%d %ld/%ld", ip, best_num, best_den);
			}
			else
			{
				std::snprintf(txt_0, sizeof(txt_0), "%ld/%ld", best_num, best_den);
			}
		}
		else
		{
			basic::strncpy_0(txt_0, int_0, sizeof(txt_0));
		}
	}

	basic::strncpy_0(buf, txt_0, long(len) + 1);
}

double TimeUnit::scan_time(const char* txt, bool& ok) const
{
	ok = true;
	if (basic::search_str_ci("ms", txt) >= 0)
	{
		return scan_time_ms(txt, ok);
	}
	// Before the "s" test: "2 beats" has an s but is no time in seconds.
	if (basic::search_str_ci(UNIT_TXT_0[UnitType_BEAT], txt) >= 0)
	{
		return scan_time_beats(txt, ok);
	}
	if (basic::search_str_ci("s", txt) >= 0)
	{
		return scan_time_s(txt, ok);
	}
	switch (_unit)
	{
	case UnitType_BEAT:
		return scan_time_beats(txt, ok);
	case UnitType_MS:
		return scan_time_ms(txt, ok);
	default:
		return scan_time_s(txt, ok);
	}
}

double TimeUnit::scan_time_s(const char* txt, bool& ok) const
{
	double val = 0.0;
	if (! scan_number(txt, val) || val < 0)
	{
		ok = false;
		return 0.0;
	}
	return val;
}

double TimeUnit::scan_time_ms(const char* txt, bool& ok) const
{
	return scan_time_s(txt, ok) * 0.001;
}

double TimeUnit::scan_time_beats(const char* txt, bool& ok) const
{
	double a = 0.0;
	double b = 0.0;
	double c = 0.0;
	char sep_0[16];
	const int nbr_fields = std::sscanf(txt, "%lf%15[/ ]%lf%15[/ ]%lf", &a, sep_0, &b, sep_0, &c);

	// Read into a local flag: ok is only ever cleared here.
	bool good = true;
	double beats = a;
	switch (nbr_fields)
	{
	case 1:
	case 2:
		break;
	case 3:
	case 4:
		good = (std::fabs(b) >= 1e-9);
		beats = good ? a / b : 0.0;
		break;
	case 5:
		good = (std::fabs(c) >= 1e-9);
		beats = good ? a + b / c : 0.0;
		break;
	default:
		good = false;
		break;
	}
	if (a < 0 || (nbr_fields >= 3 && b < 0) || (nbr_fields >= 5 && c < 0))
	{
		good = false;
	}
	if (! good || ! std::isfinite(beats))
	{
		ok = false;
		return 0.0;
	}
	return convert_beats_to_time(beats);
}

}  // namespace mppi
