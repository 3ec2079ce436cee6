/*
 * Maps a normalized value to a whole source number and back, shifted by one to make room for -1.
 * Printing gives an empty text.
 */
#include "mppi/midi/ParamMPCMidiSrc.h"

#include "basic/str_fnc.h"

#include <cmath>

namespace mppi
{

void ParamMPCMidiSrc::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Midi Src", len);
}

void ParamMPCMidiSrc::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

double ParamMPCMidiSrc::denormalize_val(float norm) const
{
	const float x = norm * 21.0f;
	// 0 gives -1, 0.5 gives 10.5, rounded to 11, then 10.
	return std::floor(double(x) + 0.5) - 1.0;
}

float ParamMPCMidiSrc::normalize_val(double val) const
{
	// Undoes the shift first: source 10 gives 11/21.
	return float((val + 1.0) * (1.0 / 21.0));
}

void ParamMPCMidiSrc::do_print_val(char* buf, long len, double /*val*/) const
{
	basic::strncpy_0(buf, "", len);
}

double ParamMPCMidiSrc::do_scan_val(const char* /*txt*/, bool& /*ok*/) const
{
	return 0.0;
}

}  // namespace mppi
