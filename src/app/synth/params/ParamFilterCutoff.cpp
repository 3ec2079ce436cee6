/*
 * Joins two helpers: the band filter's law maps the cutoff between normalized and hertz, and the
 * shared frequency unit prints, reads and names it. The plain value stays in hertz whichever unit
 * is displayed.
 */
#include "synth/params/ParamFilterCutoff.h"

#include "basic/str_fnc.h"
#include "jx_lib/ParamVoiceFiltCutoff.h"

#include <algorithm>

using Band = jx_lib::ParamVoiceFiltCutoff;

void ParamFilterCutoff::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Voice Filter Cutoff", len);
}

void ParamFilterCutoff::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, _unit.get_unit_txt_0(), len);
}

double ParamFilterCutoff::denormalize_val(float norm) const
{
	return Band::conv_n_to_d(norm);
}

float ParamFilterCutoff::normalize_val(double val) const
{
	return Band::conv_d_to_n(val);
}

void ParamFilterCutoff::do_print_val(char* buf, long len, double val) const
{
	// The length is capped before it narrows to int, so a huge one cannot wrap.
	_unit.print_freq(buf, val, int(std::min(len, 0x7FFFL)));
}

double ParamFilterCutoff::do_scan_val(const char* txt, bool& ok) const
{
	bool read_flag = false;
	const double hz = _unit.scan_freq(txt, read_flag);
	// On unreadable text ok is left as the caller set it.
	if (! read_flag)
	{
		return 0.0;
	}
	ok = true;
	// A frequency outside the range is accepted and moved to the nearer end.
	return std::clamp(hz, Band::MIN_FREQ, Band::MAX_FREQ);
}
