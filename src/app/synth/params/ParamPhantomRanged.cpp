/*
 * Binds a copy to its master's plain range, for later clipping.
 */
#include "synth/params/ParamPhantomRanged.h"

#include "synth/params/FullJxvParamBase.h"

void ParamPhantomRanged::set_master_param_post()
{
	take_master_range();
}
