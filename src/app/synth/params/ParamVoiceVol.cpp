/*
 * Writes the fixed display name of the voice gain parameter.
 */
#include "synth/params/ParamVoiceVol.h"

#include "basic/str_fnc.h"

void ParamVoiceVol::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "VCA", len);
}
