/*
 * Supplies the loop switch's labels and its part of the name.
 */
#include "synth/params/ParamOscLoop.h"

#include "basic/str_fnc.h"

const char* const ParamOscLoop::NAME_0_ARR[2] = { "Off", "On" };

void ParamOscLoop::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Loop", len);
}
