#pragma once

#include "dsp/KernelIsa.h"

namespace dsp
{

class EnvRCSection;

// A voice's amplifier into the four voice buses: its two oscillators' rows
// under its envelope into bus 1 and bus 2, its sub's into the sub bus and the
// ring-modulation bus (bus_rm *= 1 + s for each sub term s; with RM false,
// or a null bus_rm for mix_sub, the sub's bus alone, where nothing reads the
// ring-modulation bus). Several voices
// go in one pass over the buses, each sample taking the voices' terms in
// their order: the same bits as one voice after another. The AVX2 versions,
// chosen by KernelIsa, give the same bits as the portable ones.
class VoiceBusMix
{
public:
	// Voices whose envelopes one pass of mix_env_lanes makes.
	static constexpr int MAX_ENV_LANES = 8;

	// One voice's rows for mix_gain_lanes.
	class Lane
	{
	public:
		const float* _osc1;
		const float* _osc2;
		const float* _sub;
		const float* _env;
		float _gain;
	};

	// One voice's rows for mix_env_lanes, which makes its envelope.
	class EnvLane
	{
	public:
		const float* _osc1;
		const float* _osc2;
		const float* _sub;
		float _gain;
	};

	// The rows through the amplifier, added into the buses in one pass: the
	// same bits as scaling the rows in place and adding them afterwards.
	static void mix(float* bus1, float* bus2, const float* osc1, const float* osc2, const float* env, long nbr_spl);
	// The sub through the amplifier, into its bus and the ring-modulation
	// product; bus_rm may be null.
	static void mix_sub(float* bus_sub, float* bus_rm, const float* sub, const float* env, long nbr_spl);
	// The envelope under a steady gain, then as mix and, with SUB, mix_sub,
	// in one pass: the same bits as scaling the envelope first.
	template <bool SUB, bool RM = SUB>
	static void mix_gain(
		float* bus1, float* bus2, float* bus_sub, float* bus_rm,
		const float* osc1, const float* osc2, const float* sub, const float* env, float gain, long nbr_spl
	);
	// mix_gain of the first nbr lanes in one pass: the buses are read and
	// written once.
	template <bool SUB, bool RM = SUB>
	static void mix_gain_lanes(
		float* bus1, float* bus2, float* bus_sub, float* bus_rm, Lane const lane_arr[], int nbr, long nbr_spl
	);
#if defined(__x86_64__)
	// mix_gain_lanes of 1 to MAX_ENV_LANES voices with their envelopes made
	// in the pass, as EnvRCSection's lanes make them: four voices' chains of
	// products side by side in double, each value the offset added and the
	// sum rounded to float. Lanes past nbr run on voice 0's section and are
	// never mixed. st_arr takes the sections' states after the block (room
	// for MAX_ENV_LANES rounded up to a multiple of 4). With RAMP, lane v's
	// gain moves over the block from gain_beg_arr[v] to its _gain where the
	// two differ, on a block of a multiple of 8 samples: the bits of its
	// envelope scaled by that ramp first (BasicMixingSseGccAlign::
	// scale_1_vlr), then mix and mix_sub. AVX2 only: called where
	// KernelIsa::is_avx2().
	template <bool SUB, bool RM = SUB, bool RAMP = false>
	PLX_TARGET_AVX2 static void mix_env_lanes(
		float* bus1, float* bus2, float* bus_sub, float* bus_rm, EnvLane const lane_arr[],
		EnvRCSection const* const sec_arr[], double st_arr[], int nbr, long nbr_spl,
		const float gain_beg_arr[] = nullptr
	);
#endif

private:
	// Frame i of several voices, env_at(v) giving voice v's envelope there.
	template <bool SUB, bool RM, class L, class E>
	__attribute__((always_inline)) static inline void mix_gain_frame(
		float* bus1, float* bus2, float* bus_sub, float* bus_rm, L const lane_arr[], int nbr, long i, E env_at
	);

	// mix_gain_lanes over the frames from beg to end, one sample at a time.
	template <bool SUB, bool RM>
	static void mix_gain_lanes_scalar(
		float* bus1, float* bus2, float* bus_sub, float* bus_rm, Lane const lane_arr[], int nbr, long beg, long end
	);

#if defined(__x86_64__)
	template <bool SUB, bool RM>
	PLX_TARGET_AVX2 static void mix_gain_lanes_avx2(
		float* bus1, float* bus2, float* bus_sub, float* bus_rm, Lane const lane_arr[], int nbr, long nbr_spl
	);
#endif
};

template <bool SUB, bool RM, class L, class E>
void VoiceBusMix::mix_gain_frame(
	float* bus1, float* bus2, float* bus_sub, float* bus_rm, L const lane_arr[], int nbr, long i, E env_at
)
{
	static_assert(SUB || ! RM);
	float b1 = bus1[i];
	float b2 = bus2[i];
	float bs = SUB ? bus_sub[i] : 0;
	float br = RM ? bus_rm[i] : 0;
	for (int v = 0; v < nbr; ++v)
	{
		L const& lane = lane_arr[v];
		const float e = env_at(v) * lane._gain;
		b1 += lane._osc1[i] * e;
		b2 += lane._osc2[i] * e;
		if constexpr (SUB)
		{
			const float s = lane._sub[i] * e;
			if constexpr (RM)
			{
				br *= 1 + s;
			}
			bs += s;
		}
	}
	bus1[i] = b1;
	bus2[i] = b2;
	if constexpr (SUB)
	{
		bus_sub[i] = bs;
	}
	if constexpr (RM)
	{
		bus_rm[i] = br;
	}
}

template <bool SUB, bool RM>
void VoiceBusMix::mix_gain_lanes_scalar(
	float* bus1, float* bus2, float* bus_sub, float* bus_rm, Lane const lane_arr[], int nbr, long beg, long end
)
{
	for (long i = beg; i < end; ++i)
	{
		mix_gain_frame<SUB, RM>(
			bus1, bus2, bus_sub, bus_rm, lane_arr, nbr, i, [lane_arr, i](int v) { return lane_arr[v]._env[i]; }
		);
	}
}

}  // namespace dsp
