#pragma once

#include "synth/params/FullJxvParamBase.h"

// Clears a modulated parameter and brings its value to the description's
// current one at once. A plain clear leaves a value set since the last tick
// (a program just loaded) for the next tick, and the units that take their
// values right after a clear would start from the old ones. Audio thread.
inline void clear_param_now(FullJxvParamBase& param)
{
	param.clear_buffers();
	// Takes the pending value; the second clear ends the glide it starts.
	param.tick(0);
	param.clear_buffers();
	param.update_val();
}
