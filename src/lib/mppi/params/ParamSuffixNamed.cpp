/*
 * Copies an empty text as the prefix and the stored suffix as the name, each limited to the
 * caller's length.
 */
#include "mppi/params/ParamSuffixNamed.h"

#include "basic/str_fnc.h"

namespace mppi
{

void ParamSuffixNamed::do_get_name_prefix(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

void ParamSuffixNamed::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, _suffix_0, len);
}

}  // namespace mppi
