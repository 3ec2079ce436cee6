/*
 * Holds a calendar date with a time of day and converts it to and from fixed-width text and a
 * binary record. Month and day are zero-based, so 1 January is month 0, day 0; only the text shows
 * the day from 1. Date arithmetic goes through a count of days since 1 January of year 0:
 * compute_nbr_days_from_christ makes it, make_date_w_nbr_days_from_christ undoes it, and the two
 * must stay exact inverses.
 */
#include "brn/util/Date.h"

#include "brn/sys/UtcTime.h"
#include "brn/util/BinaryStreamInput.h"
#include "brn/util/BinaryStreamOutputBase.h"
#include "brn/zlog/LogMgr.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace brn::util
{

const int Date::DAYS_PER_MONTH [12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

// Starts on Monday; the weekday offset in print() depends on this order.
char const* const Date::DAY_NAME_0_LIST [7] = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };

char const* const Date::MONTH_NAME_0_LIST [12] = {
	"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"
};

namespace
{

void log_error(char const* msg, char const* function, long line)
{
	zlog::LogMgr::use_instance().write(zlog::Debugger::Level_ERROR, msg, __FILE__ ", " __DATE__, function, line);
}

// Two ASCII digits weighted by place, as the printed form stores them.
int read_2_digits(char const* s, int pos)
{
	return s[pos] * 10 + s[pos + 1];
}

void put_2_digits(char* buf_ptr, int pos, int val)
{
	// The printed form keeps its fixed width whatever the field holds.
	val %= 100;
	if (val < 0)
	{
		val = -val;
	}
	buf_ptr[pos] = static_cast<char>('0' + val / 10);
	buf_ptr[pos + 1] = static_cast<char>('0' + val % 10);
}

}  // namespace

Date::Date(int year, int month, int day, int hour, int minute, double second)
{
	set(year, month, day, hour, minute, second);
}

Date::Date(sys::UtcTime const& t, sys::TimeZoneType tz)
{
	t.conv_to_date(*this, tz);
}

Date::Date(char const* s)
{
	if (set(s) != 0)
	{
		throw std::runtime_error("brn::sys::Date::Date(): Invalid string.");
	}
}

void Date::set(int year, int month, int day, int hour, int minute, double second)
{
	_year = year;
	_month = month;
	_day = day;
	_hour = hour;
	_minute = minute;
	_second = second;
}

// Reads the layout print() writes, by fixed position; weekday name and separators are not
// compared. Fields are assigned as they are parsed, so a refused string can leave the date partly
// changed.
int Date::set(char const* s)
{
	if (s == nullptr || ::strnlen(s, PRINT_LEN) < static_cast<size_t>(PRINT_LEN))
	{
		log_error("ctor(): Invalid string", __PRETTY_FUNCTION__, __LINE__);
		return Err_PARSE;
	}

	// The digits are summed as character codes, then 48 * 1111 = 53328 removes the '0' of all four
	// at once.
	_year = (s[20] * 1000 + s[21] * 100 + s[22] * 10 + s[23]) - 53328;
	if (_year < -10000 || _year > 10000)
	{
		log_error("Invalid year", __PRETTY_FUNCTION__, __LINE__);
		return Err_PARSE;
	}

	int month = 0;
	while (month < 12 && std::strncmp(s + 4, MONTH_NAME_0_LIST [month], 3) != 0)
	{
		++month;
	}
	if (month >= 12)
	{
		log_error("ctor(): Invalid month", __PRETTY_FUNCTION__, __LINE__);
		return Err_PARSE;
	}
	_month = month;

	// 529 is 48 * 11 plus 1, as the text counts days from 1: "01" gives 480 + 49 - 529 = 0.
	_day = read_2_digits(s, 8) - 529;
	if (_day < 0 || _day >= get_days_per_month(_year, _month))
	{
		log_error("ctor(): Invalid day", __PRETTY_FUNCTION__, __LINE__);
		return Err_PARSE;
	}

	// A digit below "0" would give a negative hour or minute: rejected too.
	_hour = read_2_digits(s, 11) - 528;
	if (_hour < 0 || _hour > 23)
	{
		log_error("ctor(): Invalid hour", __PRETTY_FUNCTION__, __LINE__);
		return Err_PARSE;
	}

	_minute = read_2_digits(s, 14) - 528;
	if (_minute < 0 || _minute > 59)
	{
		log_error("ctor(): Invalid minute", __PRETTY_FUNCTION__, __LINE__);
		return Err_PARSE;
	}

	_second = read_2_digits(s, 17) - 528;
	if (_second < 0 || _second > 59)
	{
		log_error("ctor(): Invalid second", __PRETTY_FUNCTION__, __LINE__);
		return Err_PARSE;
	}

	return 0;
}

// buf_ptr needs PRINT_LEN + 1 bytes. Day 0 of the count is a Saturday, index 5 in the name list,
// hence the + 5: 1 January 2000 is day 730485, a multiple of 7, and prints Sat.
void Date::print(char* buf_ptr) const
{
	// Positive remainder: years before 0 give negative day counts.
	long wday = (compute_nbr_days_from_christ(_year, _month, _day) + 5) % 7;
	if (wday < 0)
	{
		wday += 7;
	}
	char const* month_0 = (_month >= 0 && _month < 12) ? MONTH_NAME_0_LIST [_month] : "???";

	std::memcpy(buf_ptr, DAY_NAME_0_LIST [wday], 3);
	buf_ptr[3] = ' ';
	std::memcpy(buf_ptr + 4, month_0, 3);
	buf_ptr[7] = ' ';
	put_2_digits(buf_ptr, 8, _day + 1);
	buf_ptr[10] = ' ';
	put_2_digits(buf_ptr, 11, _hour);
	buf_ptr[13] = ':';
	put_2_digits(buf_ptr, 14, _minute);
	buf_ptr[16] = ':';
	// Only the two last digits show: reduce before converting, so seconds
	// that set() took unchecked never overflow an int.
	const double whole_s = std::isfinite(_second) ? std::fmod(std::floor(_second), 100.0) : 0.0;
	put_2_digits(buf_ptr, 17, static_cast<int>(whole_s));
	buf_ptr[19] = ' ';
	put_2_digits(buf_ptr, 20, (_year / 100) % 100);
	put_2_digits(buf_ptr, 22, _year % 100);
	buf_ptr[PRINT_LEN] = '\0';
}

// Order and widths must match read(): 4 bytes of year, one byte each for month, day, hour and
// minute, then the seconds as a double.
void Date::write(BinaryStreamOutputBase& out) const
{
	out.write(_year);
	out.write(static_cast<unsigned char>(_month));
	out.write(static_cast<unsigned char>(_day));
	out.write(static_cast<unsigned char>(_hour));
	out.write(static_cast<unsigned char>(_minute));
	out.write(_second);
}

int Date::read(BinaryStreamInput& in)
{
	int ret = in.read(_year, "Date: Error while reading _year");
	unsigned char b = 0;
	int* const byte_field_arr [4] = { &_month, &_day, &_hour, &_minute };
	static char const* const err_arr [4] = {
		"Date: Error while reading _month",
		"Date: Error while reading _day",
		"Date: Error while reading _hour",
		"Date: Error while reading _minute"
	};
	for (int k = 0; k < 4 && ret == 0; ++k)
	{
		ret = in.read(b, err_arr [k]);
		if (ret == 0)
		{
			*byte_field_arr [k] = b;
		}
	}
	if (ret == 0)
	{
		double second = 0;
		ret = in.read(second, "Date: Error while reading _second");
		// NaN, infinite or out-of-range seconds are no time of day, and
		// printing them would convert them to int.
		if (ret == 0 && !(second >= 0 && second < 60))
		{
			// Refused like a short read: nothing consumed, the same text logged.
			in.advance(-long(sizeof(second)), nullptr);
			log_error("Date: Error while reading _second", __PRETTY_FUNCTION__, __LINE__);
			ret = BinaryStreamInput::Err_RANGE;
		}
		if (ret == 0)
		{
			_second = second;
		}
	}
	return ret;
}

double Date::compute_duration_since(Date const& other) const
{
	const long days = compute_nbr_days_from_christ(_year, _month, _day)
	                - compute_nbr_days_from_christ(other._year, other._month, other._day);
	return   static_cast<double>(days) * 86400.0
	       + static_cast<double>(_hour - other._hour) * 3600.0
	       + static_cast<double>(_minute - other._minute) * 60.0
	       + (_second - other._second);
}

// Carries from seconds up to days, then settles year and month, and adds the days last through the
// day count. 31 January 2001 plus one month therefore lands 30 days after 1 February, on 3 March.
void Date::add_time(int years, int months, int days, int hours, int minutes, double seconds)
{
	_hour += hours;
	_minute += minutes;
	_second += seconds;

	if (_second < 0 || _second >= 60)
	{
		// floor keeps the remainder positive for negative values: -5 s gives q = -1, so 55 s and
		// one minute less.
		const double q = std::floor(_second / 60);
		_minute += static_cast<int>(q);
		_second -= q * 60;
	}
	if (_minute < 0 || _minute > 59)
	{
		const int q = static_cast<int>(std::floor(_minute / 60.0));
		_minute -= q * 60;
		_hour += q;
	}
	if (_hour < 0 || _hour > 23)
	{
		const int q = static_cast<int>(std::floor(_hour / 24.0));
		days += q;
		_hour -= q * 24;
	}

	_year += years;
	_month += months;
	if (_month < 0 || _month > 11)
	{
		const int q = static_cast<int>(std::floor(_month / 12.0));
		_year += q;
		_month -= q * 12;
	}

	const long n = compute_nbr_days_from_christ(_year, _month, 0) + _day + days;
	make_date_w_nbr_days_from_christ(_year, _month, _day, n);
}

bool Date::is_bissextile_year(int year)
{
	if (year % 100 == 0)
	{
		return (year % 400 == 0);
	}
	return (year % 4 == 0);
}

int Date::get_days_per_month(int year, int month)
{
	// The tables have no entry outside the year; unchecked callers get 0.
	if (month < 0 || month > 11)
	{
		return 0;
	}
	if (month == 1 && is_bissextile_year(year))
	{
		return 29;
	}
	return DAYS_PER_MONTH [month];
}

int Date::compute_day_of_the_year(int year, int month, int day)
{
	// Months past the table add 0 days, so capping the loop changes no result and bounds its
	// length.
	const int month_end = (month < 12) ? month : 12;
	for (int m = 0; m < month_end; ++m)
	{
		day += get_days_per_month(year, m);
	}
	return day;
}

// The ceil terms count the leap years from 0 up to year - 1: for 2001 they are 501 - 21 + 6 = 486.
// Rounding up also fits negative years: for -4 they give -1.
long Date::compute_nbr_days_from_christ(int year, int month, int day)
{
	const long y = year;
	return   y * 365
	       + static_cast<long>(std::ceil(year / 4.0))
	       - static_cast<long>(std::ceil(year / 100.0))
	       + static_cast<long>(std::ceil(year / 400.0))
	       + compute_day_of_the_year(year, month, day);
}

void Date::make_date_w_nbr_days_from_christ(int& year, int& month, int& day, long n)
{
	// A 400-year cycle has 146097 days; floor leaves n within 0 to 146096 for negative counts too.
	const long q400 = static_cast<long>(std::floor(static_cast<double>(n) / 146097.0));
	n -= q400 * 146097;

	// The first century of a cycle starts with a leap year and has 36525 days, the other three
	// 36524; the - 1 and f absorb that extra day. 1 January 1900 arrives with n = 109573, so q100
	// = 3 and n becomes 0.
	const long q100 = (n - 1) / 36524;
	const long f = (q100 > 0) ? 1 : 0;
	n -= q100 * 36524 + f;

	// In the later centuries the first four-year block has no leap day and lasts 1460 days. Adding
	// f shifts the division to match, and the + 1 below restores the offset: 1 January 1904 has n
	// = 1460, so q4 = 1 and n = -1 + 1 = 0.
	const long q4 = (n + f) / 1461;
	n -= q4 * 1461;
	if (f == 1 && q4 > 0)
	{
		n += 1;
	}

	// g is 1 when the block opens with a leap year, whose 366 days keep n = 365 in its first year;
	// a then takes that extra day off the later years.
	const long g = (q100 < 1 || q4 != 0) ? 1 : 0;
	const long q1 = (n - g) / 365;
	const long a = ((q4 <= 0 && q100 != 0) || q1 < 1) ? 0 : 1;
	n -= q1 * 365 + a;

	year = static_cast<int>(q400 * 400 + q100 * 100 + q4 * 4 + q1);

	month = 0;
	while (month < 11 && n >= get_days_per_month(year, month))
	{
		n -= get_days_per_month(year, month);
		++month;
	}
	day = static_cast<int>(n);
}

}  // namespace brn::util
