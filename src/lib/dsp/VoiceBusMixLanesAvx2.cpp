// The voice buses' passes over several voices, compiled for AVX2 function by
// function: nothing here runs unless the processor has it.
#include "dsp/VoiceBusMix.h"
#include "dsp/EnvRCSection.h"
#include "dsp/LanesAvx2.h"

#include <algorithm>

namespace dsp
{

#if defined(__x86_64__)

namespace
{

// Eight frames of the four buses, the sub's only where the sub is used and
// the ring modulation's only where it is read too.
template <bool SUB, bool RM>
class VoiceBusMix_Buses8
{
public:
	// The loads are unaligned, so the buses need no special alignment. The sub and ring-modulation
	// pointers are not touched when their flag is off.
	PLX_TARGET_AVX2 void load(float const* bus1, float const* bus2, float const* bus_sub, float const* bus_rm, long i)
	{
		_b1 = _mm256_loadu_ps(bus1 + i);
		_b2 = _mm256_loadu_ps(bus2 + i);
		if constexpr (SUB)
		{
			_bs = _mm256_loadu_ps(bus_sub + i);
		}
		if constexpr (RM)
		{
			_br = _mm256_loadu_ps(bus_rm + i);
		}
	}
	// Has to test the same flags as load(): without them _bs and _br were never set, and storing
	// them would write garbage.
	PLX_TARGET_AVX2 void store(float* bus1, float* bus2, float* bus_sub, float* bus_rm, long i) const
	{
		_mm256_storeu_ps(bus1 + i, _b1);
		_mm256_storeu_ps(bus2 + i, _b2);
		if constexpr (SUB)
		{
			_mm256_storeu_ps(bus_sub + i, _bs);
		}
		if constexpr (RM)
		{
			_mm256_storeu_ps(bus_rm + i, _br);
		}
	}
	__m256 _b1;
	__m256 _b2;
	__m256 _bs;
	__m256 _br;
};

// The products of mix_gain_lanes for one voice, from its envelope's values
// times its gain.
template <bool SUB, bool RM, class L>
PLX_TARGET_AVX2 inline void mix_terms_avx2(VoiceBusMix_Buses8<SUB, RM>& b, L const& lane, long i, __m256 e)
{
	// The product and the sum stay separate instructions. A fused multiply-add rounds once instead
	// of twice, and its bits could differ from those of the portable loop.
	b._b1 = _mm256_add_ps(b._b1, _mm256_mul_ps(_mm256_loadu_ps(lane._osc1 + i), e));
	b._b2 = _mm256_add_ps(b._b2, _mm256_mul_ps(_mm256_loadu_ps(lane._osc2 + i), e));
	if constexpr (SUB)
	{
		const __m256 s = _mm256_mul_ps(_mm256_loadu_ps(lane._sub + i), e);
		if constexpr (RM)
		{
			b._br = _mm256_mul_ps(b._br, _mm256_add_ps(_mm256_set1_ps(1), s));
		}
		b._bs = _mm256_add_ps(b._bs, s);
	}
}

}  // namespace

template <bool SUB, bool RM>
void VoiceBusMix::mix_gain_lanes_avx2(
	float* bus1, float* bus2, float* bus_sub, float* bus_rm, Lane const lane_arr[], int nbr, long nbr_spl
)
{
	long i = 0;
	// The buses stay in registers while the voices add to them in lane order, so each sample sees
	// the same sequence of roundings as in the scalar version. With 20 frames this loop takes 0 to
	// 15 and the scalar call below takes 16 to 19.
	for (; i + 8 <= nbr_spl; i += 8)
	{
		VoiceBusMix_Buses8<SUB, RM> b;
		b.load(bus1, bus2, bus_sub, bus_rm, i);
		for (int v = 0; v < nbr; ++v)
		{
			Lane const& lane = lane_arr[v];
			const __m256 e = _mm256_mul_ps(_mm256_loadu_ps(lane._env + i), _mm256_set1_ps(lane._gain));
			mix_terms_avx2<SUB, RM>(b, lane, i, e);
		}
		b.store(bus1, bus2, bus_sub, bus_rm, i);
	}
	mix_gain_lanes_scalar<SUB, RM>(bus1, bus2, bus_sub, bus_rm, lane_arr, nbr, i, nbr_spl);
}

template <bool SUB, bool RM, bool RAMP>
void VoiceBusMix::mix_env_lanes(
	float* bus1, float* bus2, float* bus_sub, float* bus_rm, EnvLane const lane_arr[],
	EnvRCSection const* const sec_arr[], double st_arr[], int nbr, long nbr_spl, const float gain_beg_arr[]
)
{
	constexpr int QUADS = (MAX_ENV_LANES + 3) / 4;
	// A ramp's gains four frames at a time, as scale_1_vlr steps them: the
	// first four from the start, then each frame's the one four before it
	// plus four steps. g_arr holds the next eight frames' first four; a
	// held gain steps by -0, which leaves every value as it is.
	__m128 g_arr[RAMP ? MAX_ENV_LANES : 1];
	__m128 inc_arr[RAMP ? MAX_ENV_LANES : 1];
	if constexpr (RAMP)
	{
		for (int v = 0; v < nbr; ++v)
		{
			const float beg = gain_beg_arr[v];
			const float end = lane_arr[v]._gain;
			// Equal ends are set apart so that the gain is exactly the target on every frame. The
			// step is -0 because adding +0 would turn a gain of -0 into +0.
			if (beg == end)
			{
				g_arr[v] = _mm_set1_ps(end);
				inc_arr[v] = _mm_set1_ps(-0.0f);
			}
			else
			{
				// From 0 to 1 over 16 frames the step is 1/16: the first four gains are 0, 1/16,
				// 2/16 and 3/16, and the increment is 4/16. The last frame gets 15/16; the target
				// itself belongs to the frame after the block.
				const __m128 step = _mm_set1_ps((end - beg) / float(nbr_spl));
				g_arr[v] = _mm_add_ps(_mm_mul_ps(step, _mm_setr_ps(0, 1, 2, 3)), _mm_set1_ps(beg));
				inc_arr[v] = _mm_mul_ps(step, _mm_set1_ps(4));
			}
		}
	}
	// Rounded up to whole groups of four: 5 voices take 2 groups.
	const int nbr_quad = (nbr + 3) / 4;
	__m256d s_arr[QUADS];
	__m256d o_arr[QUADS];
	__m256d c_arr[QUADS];
	for (int q = 0; q < nbr_quad; ++q)
	{
		EnvRCSection const* p[4];
		for (int j = 0; j < 4; ++j)
		{
			const int v = q * 4 + j;
			// Spare lanes borrow section 0 so that no entry past nbr is read. This needs at least
			// one voice.
			p[j] = sec_arr[(v < nbr) ? v : 0];
		}
		s_arr[q] = _mm256_setr_pd(p[0]->get_state(), p[1]->get_state(), p[2]->get_state(), p[3]->get_state());
		o_arr[q] = _mm256_cvtps_pd(_mm_setr_ps(p[0]->get_offset(), p[1]->get_offset(), p[2]->get_offset(), p[3]->get_offset()));
		c_arr[q] = _mm256_cvtps_pd(_mm_setr_ps(p[0]->get_coef(), p[1]->get_coef(), p[2]->get_coef(), p[3]->get_coef()));
	}
	long i = 0;
	for (; i + 8 <= nbr_spl; i += 8)
	{
		VoiceBusMix_Buses8<SUB, RM> b;
		b.load(bus1, bus2, bus_sub, bus_rm, i);
		for (int q = 0; q < nbr_quad; ++q)
		{
			__m128 r[8];
			__m256d s = s_arr[q];
			// The value is output before the state is multiplied, so frame 0 uses the incoming
			// state and s ends as the state for the frame after these eight. With state 1, offset
			// 0 and coefficient 0.5 the outputs are 1, 0.5, 0.25 and so on, and s ends at 1/256.
			for (int t = 0; t < 8; ++t)
			{
				r[t] = _mm256_cvtpd_ps(_mm256_add_pd(s, o_arr[q]));
				s = _mm256_mul_pd(s, c_arr[q]);
			}
			s_arr[q] = s;
			// Before the transposition r[t] holds frame t of four voices. Afterwards r[j] holds
			// frames 0 to 3 of voice j and r[j + 4] its frames 4 to 7, which are joined below.
			_MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
			_MM_TRANSPOSE4_PS(r[4], r[5], r[6], r[7]);
			// Leaves the borrowed lanes out of the mix: with 5 voices the second group mixes one.
			const int n = std::min(4, nbr - q * 4);
			for (int j = 0; j < n; ++j)
			{
				const int v = q * 4 + j;
				EnvLane const& lane = lane_arr[v];
				const __m256 env = _mm256_insertf128_ps(_mm256_castps128_ps256(r[j]), r[j + 4], 1);
				__m256 g;
				if constexpr (RAMP)
				{
					// g_arr[v] covers the first four frames and g_hi the next four. One more
					// increment prepares the following pass, so the gains are accumulated and not
					// recomputed from the frame index.
					const __m128 g_hi = _mm_add_ps(g_arr[v], inc_arr[v]);
					g = _mm256_insertf128_ps(_mm256_castps128_ps256(g_arr[v]), g_hi, 1);
					g_arr[v] = _mm_add_ps(g_hi, inc_arr[v]);
				}
				else
				{
					g = _mm256_set1_ps(lane._gain);
				}
				mix_terms_avx2<SUB, RM>(b, lane, i, _mm256_mul_ps(env, g));
			}
		}
		b.store(bus1, bus2, bus_sub, bus_rm, i);
	}
	// The frames left over, one at a time, from the states where the loop above stopped. The gain
	// used here is the fixed _gain of the lane, so a ramp depends on a block length that is a
	// multiple of 8, which leaves this loop nothing to do.
	for (; i < nbr_spl; ++i)
	{
		// _mm_store_ps needs the 16-byte alignment.
		alignas(16) float env[QUADS * 4];
		for (int q = 0; q < nbr_quad; ++q)
		{
			_mm_store_ps(env + q * 4, _mm256_cvtpd_ps(_mm256_add_pd(s_arr[q], o_arr[q])));
			s_arr[q] = _mm256_mul_pd(s_arr[q], c_arr[q]);
		}
		mix_gain_frame<SUB, RM>(bus1, bus2, bus_sub, bus_rm, lane_arr, nbr, i, [&env](int v) { return env[v]; });
	}
	// Writes whole groups, so 5 voices fill 8 entries, the last 3 being copies of voice 0's state.
	// The sections are const and stay as they were: carrying the states over to the next block is
	// up to the caller.
	for (int q = 0; q < nbr_quad; ++q)
	{
		_mm256_storeu_pd(st_arr + q * 4, s_arr[q]);
	}
}

template void VoiceBusMix::mix_gain_lanes_avx2<false, false>(float*, float*, float*, float*, Lane const[], int, long);
template void VoiceBusMix::mix_gain_lanes_avx2<true, false>(float*, float*, float*, float*, Lane const[], int, long);
template void VoiceBusMix::mix_gain_lanes_avx2<true, true>(float*, float*, float*, float*, Lane const[], int, long);
// Without RAMP gain_beg_arr is never read and its null default will do; with RAMP it needs a gain
// for each voice.
template void VoiceBusMix::mix_env_lanes<false, false, false>(float*, float*, float*, float*, EnvLane const[], EnvRCSection const* const[], double[], int, long, const float[]);
template void VoiceBusMix::mix_env_lanes<true, false, false>(float*, float*, float*, float*, EnvLane const[], EnvRCSection const* const[], double[], int, long, const float[]);
template void VoiceBusMix::mix_env_lanes<true, true, false>(float*, float*, float*, float*, EnvLane const[], EnvRCSection const* const[], double[], int, long, const float[]);
template void VoiceBusMix::mix_env_lanes<false, false, true>(float*, float*, float*, float*, EnvLane const[], EnvRCSection const* const[], double[], int, long, const float[]);
template void VoiceBusMix::mix_env_lanes<true, false, true>(float*, float*, float*, float*, EnvLane const[], EnvRCSection const* const[], double[], int, long, const float[]);
template void VoiceBusMix::mix_env_lanes<true, true, true>(float*, float*, float*, float*, EnvLane const[], EnvRCSection const* const[], double[], int, long, const float[]);

#endif

}  // namespace dsp
