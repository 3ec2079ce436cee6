#include "synth/params/ParamPhantomAdditive.h"

#include "mppi/params/NormalizedParamInterface.h"

template <int N, int D>
double ParamPhantomAdditive<N, D>::compute_val(float base, float lfo, float env) const
{
	const double b = use_master_param().denormalize_val(base);
	return clip(b + double(compute_mod_sum(lfo, env)) * (double(N) / D));
}

template class ParamPhantomAdditive<1, 1>;
template class ParamPhantomAdditive<50, 1>;
