#include "synth/params/ParamPhantomMulExp.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "synth/params/safe_exp2.h"

template <int N, int D>
double ParamPhantomMulExp<N, D>::compute_val(float base, float lfo, float env) const
{
	const double b = denormalize_base(base);
	const float x = compute_mod_sum(lfo, env) * (float(N) / float(D));
	return clip(b * double(safe_exp2(x)));
}

template class ParamPhantomMulExp<2, 1>;
template class ParamPhantomMulExp<100, 12>;
