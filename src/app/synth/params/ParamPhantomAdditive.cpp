#include "synth/params/ParamPhantomAdditive.h"

#include "mppi/params/NormalizedParamInterface.h"

// Copies of one master with the same base and modulation share the value:
// the voices following a morph of the base convert it once a tick.
template <int N, int D>
double ParamPhantomAdditive<N, D>::compute_val(float base, float lfo, float env) const
{
	static_assert((N == 1 || N == 50) && D == 1, "a memo kind per instance");
	constexpr ConvKind kind = (N == 1) ? ConvKind_ADDITIVE_1 : ConvKind_ADDITIVE_50;
	return convert_shared<kind>(base, compute_mod_sum(lfo, env), [this] (float b, float s) {
		return clip(use_master_param().denormalize_val(b) + double(s) * (double(N) / D));
	});
}

template class ParamPhantomAdditive<1, 1>;
template class ParamPhantomAdditive<50, 1>;
