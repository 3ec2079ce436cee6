/*
 * Supplies the name; the volume law comes from the mixin.
 */
#include "jx_lib/ParamMasterVol.h"

#include "basic/str_fnc.h"

namespace jx_lib
{

void ParamMasterVol::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Master Vol", len);
}

}  // namespace jx_lib
