#include "synth/params/ParamPhantomRanged.h"

#include "synth/params/FullJxvParamBase.h"

void ParamPhantomRanged::set_master_param_post()
{
	use_master().compute_min_max(_val_min, _val_max);
}
