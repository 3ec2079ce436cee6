#pragma once

namespace mppi
{

// Text conversions shared by the LFO and envelope settings. Printers write at
// most len - 1 characters and a terminator; scanners set ok only when they
// read a number.

// printf of val x scale with fmt, cut after cut characters (0: not cut).
void print_scaled(char* buf, long len, double val, const char* fmt, double scale, int cut);
// One number read, multiplied by scale and clamped to lo..hi.
double scan_scaled(const char* txt, bool& ok, double scale, double lo, double hi);

}  // namespace mppi
