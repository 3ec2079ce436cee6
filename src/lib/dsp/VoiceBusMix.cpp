/*
 * Adds voices' rows, scaled by their envelopes, into the buses in place. The public methods ask
 * KernelIsa on each call whether to take the AVX2 path or the portable one. For a single voice
 * both paths inline the same body, so the arithmetic is written once; for several voices they go
 * to separate lane functions. SUB and RM are settled at compile time, which keeps their tests out
 * of the sample loops.
 */
#include "dsp/VoiceBusMix.h"

namespace dsp
{

namespace
{

// The bodies are also compiled for AVX2, which then runs them eight samples
// at a time with the same bits.
__attribute__((always_inline)) inline void mix_body(
	float* __restrict bus1, float* __restrict bus2,
	const float* __restrict osc1, const float* __restrict osc2, const float* __restrict env, long nbr_spl
)
{
	// The __restrict pointers promise that no bus overlaps another bus or a row, which lets the
	// compiler vectorise freely. osc1 and osc2 may be the same row, since they are only read.
	for (long i = 0; i < nbr_spl; ++i)
	{
		bus1[i] += osc1[i] * env[i];
		bus2[i] += osc2[i] * env[i];
	}
}

template <bool RM>
__attribute__((always_inline)) inline void mix_sub_body(
	float* __restrict bus_sub, float* __restrict bus_rm, const float* __restrict sub, const float* __restrict env,
	long nbr_spl
)
{
	for (long i = 0; i < nbr_spl; ++i)
	{
		const float s = sub[i] * env[i];
		// With RM false bus_rm is never dereferenced, which is why it may be null. With RM true a
		// term of 0.5 turns a bus value of 2 into 3, and a silent sub leaves it unchanged.
		if constexpr (RM)
		{
			bus_rm[i] *= 1 + s;
		}
		bus_sub[i] += s;
	}
}

template <bool SUB, bool RM>
__attribute__((always_inline)) inline void mix_gain_body(
	float* __restrict bus1, float* __restrict bus2, float* __restrict bus_sub, float* __restrict bus_rm,
	const float* __restrict osc1, const float* __restrict osc2, const float* __restrict sub,
	const float* __restrict env, float gain, long nbr_spl
)
{
	for (long i = 0; i < nbr_spl; ++i)
	{
		// The gain goes into the envelope before the rows are multiplied. Grouping the products as
		// (osc * env) * gain could round differently and break the match with an envelope scaled
		// beforehand.
		const float e = env[i] * gain;
		bus1[i] += osc1[i] * e;
		bus2[i] += osc2[i] * e;
		if constexpr (SUB)
		{
			const float s = sub[i] * e;
			if constexpr (RM)
			{
				bus_rm[i] *= 1 + s;
			}
			bus_sub[i] += s;
		}
	}
}

// The body is always inlined, so it is compiled here under this function's target; a plain call
// would run the portable code.
template <bool SUB, bool RM>
PLX_TARGET_AVX2 void mix_gain_avx2(
	float* __restrict bus1, float* __restrict bus2, float* __restrict bus_sub, float* __restrict bus_rm,
	const float* __restrict osc1, const float* __restrict osc2, const float* __restrict sub,
	const float* __restrict env, float gain, long nbr_spl
)
{
	mix_gain_body<SUB, RM>(bus1, bus2, bus_sub, bus_rm, osc1, osc2, sub, env, gain, nbr_spl);
}

PLX_TARGET_AVX2 void mix_avx2(
	float* __restrict bus1, float* __restrict bus2,
	const float* __restrict osc1, const float* __restrict osc2, const float* __restrict env, long nbr_spl
)
{
	mix_body(bus1, bus2, osc1, osc2, env, nbr_spl);
}

template <bool RM>
PLX_TARGET_AVX2 void mix_sub_avx2(
	float* __restrict bus_sub, float* __restrict bus_rm, const float* __restrict sub, const float* __restrict env,
	long nbr_spl
)
{
	mix_sub_body<RM>(bus_sub, bus_rm, sub, env, nbr_spl);
}

}  // namespace

void VoiceBusMix::mix(float* bus1, float* bus2, const float* osc1, const float* osc2, const float* env, long nbr_spl)
{
	if (KernelIsa::is_avx2())
	{
		mix_avx2(bus1, bus2, osc1, osc2, env, nbr_spl);
	}
	else
	{
		mix_body(bus1, bus2, osc1, osc2, env, nbr_spl);
	}
}

void VoiceBusMix::mix_sub(float* bus_sub, float* bus_rm, const float* sub, const float* env, long nbr_spl)
{
	const bool avx2_flag = KernelIsa::is_avx2();
	// The null test is made once per block and picks the template argument, so the loop itself has
	// no branch.
	if (bus_rm == nullptr && avx2_flag)
	{
		mix_sub_avx2<false>(bus_sub, bus_rm, sub, env, nbr_spl);
	}
	else if (bus_rm == nullptr)
	{
		mix_sub_body<false>(bus_sub, bus_rm, sub, env, nbr_spl);
	}
	else if (avx2_flag)
	{
		mix_sub_avx2<true>(bus_sub, bus_rm, sub, env, nbr_spl);
	}
	else
	{
		mix_sub_body<true>(bus_sub, bus_rm, sub, env, nbr_spl);
	}
}

template <bool SUB, bool RM>
void VoiceBusMix::mix_gain(
	float* bus1, float* bus2, float* bus_sub, float* bus_rm,
	const float* osc1, const float* osc2, const float* sub, const float* env, float gain, long nbr_spl
)
{
	if (KernelIsa::is_avx2())
	{
		mix_gain_avx2<SUB, RM>(bus1, bus2, bus_sub, bus_rm, osc1, osc2, sub, env, gain, nbr_spl);
	}
	else
	{
		mix_gain_body<SUB, RM>(bus1, bus2, bus_sub, bus_rm, osc1, osc2, sub, env, gain, nbr_spl);
	}
}

template <bool SUB, bool RM>
void VoiceBusMix::mix_gain_lanes(
	float* bus1, float* bus2, float* bus_sub, float* bus_rm, Lane const lane_arr[], int nbr, long nbr_spl
)
{
#if defined(__x86_64__)
	// The AVX2 version is declared for x86-64 only, hence the guard. The return matters: falling
	// through would add every voice a second time.
	if (KernelIsa::is_avx2())
	{
		mix_gain_lanes_avx2<SUB, RM>(bus1, bus2, bus_sub, bus_rm, lane_arr, nbr, nbr_spl);
		return;
	}
#endif
	mix_gain_lanes_scalar<SUB, RM>(bus1, bus2, bus_sub, bus_rm, lane_arr, nbr, 0, nbr_spl);
}

// The templates are defined in this source file, so other files can link only to the combinations
// listed here. RM without SUB is left out, as mix_gain_frame refuses it at compile time. A new
// combination of mix_gain_lanes also needs its AVX2 counterpart instantiated.
template void VoiceBusMix::mix_gain<false, false>(float*, float*, float*, float*, const float*, const float*, const float*, const float*, float, long);
template void VoiceBusMix::mix_gain<true, false>(float*, float*, float*, float*, const float*, const float*, const float*, const float*, float, long);
template void VoiceBusMix::mix_gain<true, true>(float*, float*, float*, float*, const float*, const float*, const float*, const float*, float, long);
template void VoiceBusMix::mix_gain_lanes<false, false>(float*, float*, float*, float*, Lane const[], int, long);
template void VoiceBusMix::mix_gain_lanes<true, false>(float*, float*, float*, float*, Lane const[], int, long);
template void VoiceBusMix::mix_gain_lanes<true, true>(float*, float*, float*, float*, Lane const[], int, long);

}  // namespace dsp
