/*
 * Supplies the sync style's labels and its part of the name.
 */
#include "synth/params/ParamOscSyncStyle.h"

#include "basic/str_fnc.h"

// In the order of the Mode values.
const char* const ParamOscSyncStyle::NAME_0_ARR[Mode_NBR_ELT] = { "Fade", "Step" };

void ParamOscSyncStyle::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Sync Style", len);
}
