// The set-up of a block of shapers across the lanes of each vector, compiled
// for AVX2 function by function: nothing here runs unless the processor has it.
#include "dsp/ShaperLaneSetup.h"
#include "dsp/LanesAvx2.h"

#include <cstring>

namespace dsp
{

#if defined(__x86_64__)

namespace
{

// Ramp's end in each lane.
PLX_TARGET_AVX2 inline __m256 ramp_lanes(__m256 a, __m256 b, ShaperLaneSetup::Ramp const& ramp)
{
	return ramp._end_flag ? b : _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), _mm256_set1_ps(ramp._frac)));
}

}  // namespace

unsigned int ShaperLaneSetup::begin(
	InterpFncFiniteAsymAvx2::MeanStepsCross& st, OscSinCosEulerBase::Lanes& ph, float* const shape_arr[],
	float* const gain_arr[], unsigned int osc1_mask, int nbr, Ramp const& ramp, float offset
)
{
	constexpr int L = NBR_LANES;
	__m256 r[L];
	__m128 g[L];
	for (int k = 0; k < L; ++k)
	{
		r[k] = _mm256_loadu_ps(shape_arr[k]);
		g[k] = _mm_loadu_ps(gain_arr[k]);
	}
	// gv[0] the drive factors, then the brightnesses and both levels, in
	// Gains' order.
	__m256 gv[4];
	for (int t = 0; t < 4; ++t)
	{
		gv[t] = _mm256_insertf128_ps(_mm256_castps128_ps256(g[t]), g[t + 4], 1);
	}
	lanes_transpose_4x4_halves(gv);
	// r[0] the drives, r[1] the levels, and so on in Shape's order.
	lanes_transpose_8x8(r);
	const __m256 drive = r[0];
	const __m256 level = r[1];
	const __m256 half_x = r[2];
	const __m256 one = _mm256_set1_ps(1);
	const __m256 half = _mm256_set1_ps(0.5f);
	const __m256i bit = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
	const __m256 osc1 = _mm256_castsi256_ps(_mm256_cmpeq_epi32(
		_mm256_and_si256(_mm256_set1_epi32(int(osc1_mask)), bit), bit
	));
	const __m256 base = _mm256_blendv_ps(_mm256_set1_ps(0.75f), one, osc1);
	const __m256 m = _mm256_blendv_ps(_mm256_set1_ps(0.25f), _mm256_setzero_ps(), osc1);
	const __m256 drive_target = _mm256_add_ps(_mm256_mul_ps(m, gv[0]), base);
	// std::min(drive_target, 1): 1 where 1 < drive_target.
	const __m256 level_target = _mm256_sub_ps(one, _mm256_mul_ps(half, _mm256_min_ps(one, drive_target)));
	const __m256 inv_len = _mm256_set1_ps(ramp._inv_len);
	const __m256 drive_end = ramp_lanes(drive, drive_target, ramp);
	const __m256 level_end = ramp_lanes(level, level_target, ramp);
	const __m256 drive_step = _mm256_mul_ps(_mm256_sub_ps(drive_end, drive), inv_len);
	const __m256 level_step = _mm256_mul_ps(_mm256_sub_ps(level_end, level), inv_len);
	// find_x_prev
	const __m256 s_prev = _mm256_sub_ps(
		_mm256_mul_ps(_mm256_load_ps(ph._sin), r[5]), _mm256_mul_ps(_mm256_load_ps(ph._cos), r[6])
	);
	const __m256 x_reset = _mm256_mul_ps(_mm256_add_ps(s_prev, _mm256_set1_ps(offset)), drive);
	_mm256_store_ps(st._x0, _mm256_blendv_ps(half_x, x_reset, _mm256_cmp_ps(half_x, half_x, _CMP_UNORD_Q)));
	_mm256_store_ps(st._in_gain, r[7]);
	_mm256_store_ps(st._in_mul, _mm256_add_ps(drive, _mm256_mul_ps(half, drive_step)));
	_mm256_store_ps(st._in_mul_step, drive_step);
	_mm256_store_ps(st._out_mul, level);
	_mm256_store_ps(st._out_mul_step, level_step);
	_mm256_store_ps(ph._cos_4, r[3]);
	_mm256_store_ps(ph._sin_4, r[4]);
	// mix_sub_into_osc_1's tests, in its order: a level that holds and is
	// too low is left out.
	const __m256 amp_old = gv[3];
	const __m256 amp_end = ramp_lanes(amp_old, gv[2], ramp);
	const __m256 held = _mm256_cmp_ps(amp_end, amp_old, _CMP_EQ_OQ);
	const __m256 loud = _mm256_cmp_ps(_mm256_add_ps(amp_end, amp_end), _mm256_set1_ps(1e-6f), _CMP_GT_OQ);
	const unsigned int used_mask = (1u << nbr) - 1;
	const unsigned int quiet_mask = unsigned(_mm256_movemask_ps(_mm256_andnot_ps(loud, held))) & used_mask;
	// Each sub's drive and level as a pair: lanes 0, 1, 4, 5 in the first
	// half, 2, 3, 6, 7 in the second.
	alignas(32) float pair_arr[2 * L];
	alignas(32) float amp_arr[L];
	_mm256_store_ps(pair_arr, _mm256_unpacklo_ps(drive_end, level_end));
	_mm256_store_ps(pair_arr + L, _mm256_unpackhi_ps(drive_end, level_end));
	_mm256_store_ps(amp_arr, amp_end);
	static constexpr int pair_pos_arr[L] = { 0, 2, 8, 10, 4, 6, 12, 14 };
	// One 8-byte store for each pair.
	for (int k = 0; k < nbr; ++k)
	{
		std::memcpy(shape_arr[k] + Shape_DRIVE, pair_arr + pair_pos_arr[k], 2 * sizeof(float));
		if ((quiet_mask >> k) & 1)
		{
			std::memcpy(gain_arr[k] + Gain_AMP_OLD, amp_arr + k, sizeof(float));
		}
	}
	return used_mask & ~quiet_mask;
}

#endif

}  // namespace dsp
