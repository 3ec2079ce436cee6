/*
 * Supplies the parameter's name and the mode labels, in the enum's order.
 */
#include "synth/params/ParamPolyMode.h"

#include "basic/str_fnc.h"

const char* const ParamPolyMode::_mode_name_0[Mode_NBR_ELT] = { "Poly", "Legato", "Mono" };

void ParamPolyMode::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Polyphony Mode", len);
}
