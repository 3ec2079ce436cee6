/*
 * Supplies the display name; value handling is left to the gain base.
 */
#include "synth/params/ParamNoiseAmount.h"

#include "basic/str_fnc.h"

void ParamNoiseAmount::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Noise Gain", len);
}
