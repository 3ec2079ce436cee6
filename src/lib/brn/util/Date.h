/*
 * Holds a calendar date and time of day as six plain fields and declares the ways in and out of
 * them: text, UTC time with a time zone, and binary streams. The static helpers work on bare year,
 * month and day values, so day counts can be had without an object. The getters return the fields
 * as stored, with month and day still counted from 0.
 */
#pragma once

#include "brn/sys/TimeZoneType.h"

namespace brn::sys
{
class UtcTime;
}

namespace brn::util
{

class BinaryStreamInput;
class BinaryStreamOutputBase;

// Broken-down date and time in the proleptic Gregorian calendar. Month and day
// count from 0. Day arithmetic counts from 0000-01-01 and holds for years 0 on.
class Date
{
public:
	static constexpr int Err_PARSE = -3995;
	static constexpr int PRINT_LEN = 24;

	static const int DAYS_PER_MONTH [12];
	static char const* const DAY_NAME_0_LIST [7];
	static char const* const MONTH_NAME_0_LIST [12];

	Date() = default;
	Date(int year, int month, int day, int hour, int minute, double second);
	Date(sys::UtcTime const& t, sys::TimeZoneType tz);
	explicit Date(char const* s);
	Date(Date const& other) = default;
	Date& operator=(Date const& other) = default;
	virtual ~Date() = default;

	void set(int year, int month, int day, int hour, int minute, double second);
	int set(char const* s);

	int get_year() const { return _year; }
	int get_month() const { return _month; }
	int get_day() const { return _day; }
	int get_hour() const { return _hour; }
	int get_minute() const { return _minute; }
	double get_second() const { return _second; }

	// buf_ptr takes PRINT_LEN characters and a NUL.
	void print(char* buf_ptr) const;

	void write(BinaryStreamOutputBase& out) const;
	int read(BinaryStreamInput& in);

	double compute_duration_since(Date const& other) const;
	void add_time(int years, int months, int days, int hours, int minutes, double seconds);

	static bool is_bissextile_year(int year);
	// The year matters for February alone: month 1 has 29 days in 2000 but 28 in 1900, a century
	// year not divisible by 400.
	static int get_days_per_month(int year, int month);
	static int compute_day_of_the_year(int year, int month, int day);
	static long compute_nbr_days_from_christ(int year, int month, int day);
	static void make_date_w_nbr_days_from_christ(int& year, int& month, int& day, long n);

private:
	// The defaults stand for 1 January 2000 at midnight.
	int _year = 2000;
	int _month = 0;
	int _day = 0;
	int _hour = 0;
	int _minute = 0;
	double _second = 0;
};

}  // namespace brn::util
