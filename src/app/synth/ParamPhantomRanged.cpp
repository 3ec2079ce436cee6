/*
 * Takes the value range from the master parameter, which must be set first.
 */
#include "synth/ParamPhantomRanged.h"

#include "synth/FullJxvParamBase.h"

void ParamPhantomRanged::set_master_param_post()
{
	use_master().compute_min_max(_val_min, _val_max);
}
