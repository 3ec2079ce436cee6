/*
 * Writes the fixed letter that precedes the number in band parameter names.
 */
#include "jx_lib/ParamVoiceMixin.h"

#include "basic/str_fnc.h"

namespace jx_lib
{

void ParamVoiceMixin::do_get_name_prefix(char* buf, long len) const
{
	basic::strncpy_0(buf, "B", len);
}

}  // namespace jx_lib
