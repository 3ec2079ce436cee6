#include "synth/params/ParamPhantomMulExp.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "synth/params/FullJxvParamBase.h"
#include "synth/params/safe_exp2.h"

#include <bit>
#include <cstdint>

// The value is the master's mapping of the base times the power, in the
// master's range: copies of one master with the same base and exponent
// share it, as the voices moved by one free-running LFO do, or held notes
// whose envelopes rest on the same sustain while a morph moves the base.
template <int N, int D>
double ParamPhantomMulExp<N, D>::compute_val(float base, float lfo, float env) const
{
	const float x = compute_mod_sum(lfo, env) * (float(N) / float(D));
	FullJxvParamBase::VoiceConvMemo& memo = use_master().use_voice_conv_memo();
	const uint32_t base_bits = std::bit_cast<uint32_t>(base);
	const uint32_t x_bits = std::bit_cast<uint32_t>(x);
	if (base_bits == memo._base_bits && x_bits == memo._exp_bits)
	{
		return memo._val;
	}
	const double b = denormalize_base(base);
	const double val = clip(b * double(safe_exp2(x)));
	memo._base_bits = base_bits;
	memo._exp_bits = x_bits;
	memo._val = val;
	return val;
}

template class ParamPhantomMulExp<2, 1>;
template class ParamPhantomMulExp<100, 12>;
