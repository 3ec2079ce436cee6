/*
 * Turns transposition values into text and typed text back into semitones.
 */
#include "synth/params/TranspLaw.h"

#include "jx_lib/param_txt.h"

void TranspCoarseLaw::print(char* buf, long len, double val)
{
	mppi::print_scaled(buf, len, val, "%+2.2f", 1, 0);
}

double TranspCoarseLaw::scan(const char* txt, bool& ok)
{
	return mppi::scan_scaled(txt, ok, 1, -36, 36);
}

void TranspFineLaw::print(char* buf, long len, double val)
{
	// Scaled by 100, so 0.25 semitone shows as 25.0; scan undoes it with 0.01.
	mppi::print_scaled(buf, len, val, "%-.1f", 100, 0);
}

double TranspFineLaw::scan(const char* txt, bool& ok)
{
	return mppi::scan_scaled(txt, ok, 0.01, -1, 1);
}
