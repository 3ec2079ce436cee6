#include "synth/params/ParamPhantomMulExp.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "synth/params/FullJxvParamBase.h"
#include "synth/params/safe_exp2.h"

// The value is the master's mapping of the base times the power, in the
// master's range: copies of one master with the same base and exponent
// share it, as the voices moved by one free-running LFO do, or held notes
// whose envelopes rest on the same sustain while a morph moves the base.
template <int N, int D>
double ParamPhantomMulExp<N, D>::compute_val(float base, float lfo, float env) const
{
	const float x = compute_mod_sum(lfo, env) * (float(N) / float(D));
	return convert_shared<ConvKind_MUL_EXP>(base, x, [this] (float b, float e) {
		return clip(denormalize_base(b) * double(safe_exp2(e)));
	});
}

template class ParamPhantomMulExp<2, 1>;
template class ParamPhantomMulExp<100, 12>;
