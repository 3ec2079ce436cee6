/*
 * Supplies the switch's name and the labels of its two states.
 */
#include "synth/params/ParamNoiseStereo.h"

#include "basic/str_fnc.h"

const char* const ParamNoiseStereo::_mode_name_0[2] = { "Off", "On" };

void ParamNoiseStereo::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Noise Stereo", len);
}
