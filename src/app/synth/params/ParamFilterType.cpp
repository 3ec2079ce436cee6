/*
 * Supplies the mode names, whose order must follow Mode, and the creator's parameter name.
 */
#include "synth/params/ParamFilterType.h"

#include "basic/str_fnc.h"

const char* const ParamFilterType::_mode_name_0[Mode_NBR_ELT] = { "Low Pass", "High Pass", "Band Pass" };

void ParamFilterType::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, _name.c_str(), len);
}
