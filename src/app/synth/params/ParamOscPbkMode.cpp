/*
 * Supplies the playback mode's labels and its part of the name.
 */
#include "synth/params/ParamOscPbkMode.h"

#include "basic/str_fnc.h"

// In the order of the Mode values.
const char* const ParamOscPbkMode::NAME_0_ARR[Mode_NBR_ELT] = { "Normal", "Sync" };

void ParamOscPbkMode::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Playback mode", len);
}
