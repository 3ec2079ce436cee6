/*
 * Supplies only the name suffix; scale, unit and text come from ParamVolumeMixin<10>.
 */
#include "jx_lib/ParamVoiceGain.h"

#include "basic/str_fnc.h"

namespace jx_lib
{

void ParamVoiceGain::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " Gain", len);
}

}  // namespace jx_lib
