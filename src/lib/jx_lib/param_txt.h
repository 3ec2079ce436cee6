#pragma once

#include "mppi/modulation/mod_param_txt.h"

namespace jx_lib
{

// Text conversions shared by the parameter descriptions of the effect section
// and of the synthesizer (scaled numbers: mppi/mod_param_txt.h). Printers
// write at most len - 1 characters and a terminator; scanners set ok only when
// they understood the text, and clamp what they read instead of refusing it.
// Words are found anywhere in a text, case ignored.

// Name of round(val), or err_0 outside the table (negative values included).
void print_name(char* buf, long len, double val, const char* const name_arr[], int nbr_names, const char* err_0);
// Index of the first name the text contains; -1 for none.
int find_name(const char* txt, const char* const name_arr[], int nbr_names);

// Decibels of a linear gain, "%.1f" cut after 5 characters; "-oo" at 0.00001
// and below when silence_flag is set.
void print_db(char* buf, long len, double gain, bool silence_flag);
// A number of decibels as a linear gain clamped to lo..hi; a text holding
// "oo" is silence (0) when silence_flag is set.
double scan_db(const char* txt, bool& ok, double lo, double hi, bool silence_flag);

}  // namespace jx_lib
