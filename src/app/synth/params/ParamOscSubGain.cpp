/*
 * Supplies the display name; value handling is left to the gain base.
 */
#include "synth/params/ParamOscSubGain.h"

#include "basic/str_fnc.h"

void ParamOscSubGain::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Osc Sub Gain", len);
}
