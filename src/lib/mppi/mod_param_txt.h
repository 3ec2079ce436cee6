#pragma once

namespace mppi
{

class TimeUnit;

// Text conversions shared by the LFO and envelope settings. Printers write at
// most len - 1 characters and a terminator; scanners set ok only when they
// read a number (the time scanner also clears it on failure).

// printf of val x scale with fmt, cut after cut characters (0: not cut).
void print_scaled(char* buf, long len, double val, const char* fmt, double scale, int cut);
// One number read, multiplied by scale and clamped to lo..hi.
double scan_scaled(const char* txt, bool& ok, double scale, double lo, double hi);

// A time kept in beats, shown in the time unit's unit (6 characters). Without
// a time unit the default one is used.
void print_beats(char* buf, long len, double beats, TimeUnit const* time_unit_ptr);
// A typed time, in beats clamped to lo..hi.
double scan_beats(const char* txt, bool& ok, TimeUnit const* time_unit_ptr, double lo, double hi);
// The time unit's text, empty without one.
void print_time_unit(char* buf, long len, TimeUnit const* time_unit_ptr);

}  // namespace mppi
