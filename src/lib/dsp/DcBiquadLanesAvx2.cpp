// The fused eight-lane kernel, compiled for AVX2 function by function:
// nothing here runs unless the processor has it.
#include "dsp/DcBiquadLanes.h"
#include "dsp/LanesAvx2.h"
#include "dsp/LanesDriverAvx2.h"

#include <cstdint>

namespace dsp
{

#if defined(__x86_64__)

namespace
{

// Which pairs of lanes mix: none, some (the others pass as they are) or all
// of those below nbr.
enum class Mix
{
	NONE,
	SOME,
	ALL
};

// The steps of the one-pole and biquad lane kernels, their sums grouped as
// there and nothing contracted, with the matrix between them.
class DcBiquadLanes_State
{
public:
	__m256 _scale, _d_b0, _d_b1, _d_a1, _d_x1, _d_y1;
	// Each lane's own matrix gain and its partner's, and which lanes mix.
	__m256 _own, _other, _mix_mask;
	// The lanes from nbr on filter lane 0's row, as the biquad kernel runs
	// them on lane 0's buffer.
	__m256i _src_lane;
	__m256 _b0, _b1, _b2, _a1, _a2;
	__m256 _x1, _x2, _y1, _y2;

	template <Mix MIX, bool PART>
	PLX_TARGET_AVX2 __m256 step(__m256 xi)
	{
		const __m256 x = _mm256_mul_ps(xi, _scale);
		_d_y1 = _mm256_sub_ps(
			_mm256_add_ps(_mm256_mul_ps(_d_b0, x), _mm256_mul_ps(_d_b1, _d_x1)), _mm256_mul_ps(_d_a1, _d_y1)
		);
		_d_x1 = x;
		__m256 m = _d_y1;
		if constexpr (MIX != Mix::NONE)
		{
			// Lane 2k + 1 adds r r2r and l l2r the other way round: the
			// same sum.
			const __m256 partner = _mm256_permute_ps(m, _MM_SHUFFLE(2, 3, 0, 1));
			const __m256 mixed = _mm256_add_ps(_mm256_mul_ps(m, _own), _mm256_mul_ps(partner, _other));
			m = (MIX == Mix::ALL) ? mixed : _mm256_blendv_ps(m, mixed, _mix_mask);
		}
		if constexpr (PART)
		{
			m = _mm256_permutevar8x32_ps(m, _src_lane);
		}
		const __m256 ff = _mm256_add_ps(
			_mm256_mul_ps(_b0, m), _mm256_add_ps(_mm256_mul_ps(_b1, _x1), _mm256_mul_ps(_b2, _x2))
		);
		const __m256 y = _mm256_sub_ps(ff, _mm256_add_ps(_mm256_mul_ps(_a1, _y1), _mm256_mul_ps(_a2, _y2)));
		_x2 = _x1;
		_x1 = m;
		_y2 = _y1;
		_y1 = y;
		return y;
	}
};

// The block driver's step, for the block's matrix case and lane count.
template <Mix MIX, bool PART>
class DcBiquadLanes_Step
{
public:
	PLX_TARGET_AVX2 static __m256 step(DcBiquadLanes_State& st, __m256 xi) { return st.step<MIX, PART>(xi); }
};

template <Mix MIX, bool PART>
using DcBiquadLanes_Driver = LanesDriverAvx2<DcBiquadLanes_Step<MIX, PART> >;

// The matrix gains of the pairs that mix. Lanes from nbr on take what
// lane 0 gives, whatever they make.
PLX_TARGET_AVX2 Mix DcBiquadLanes_set_mix(DcBiquadLanes_State& st, StereoLevel const* const mix_arr[], int nbr)
{
	alignas(32) float own[8] = {};
	alignas(32) float other[8] = {};
	alignas(32) int32_t mask[8] = {};
	int nbr_mix = 0;
	for (int k = 0; mix_arr != nullptr && k + 1 < nbr; k += 2)
	{
		StereoLevel const* const mix_ptr = mix_arr[k / 2];
		if (mix_ptr != nullptr)
		{
			own[k] = mix_ptr->_l2l;
			other[k] = mix_ptr->_r2l;
			own[k + 1] = mix_ptr->_r2r;
			other[k + 1] = mix_ptr->_l2r;
			mask[k] = -1;
			mask[k + 1] = -1;
			++nbr_mix;
		}
	}
	st._own = _mm256_load_ps(own);
	st._other = _mm256_load_ps(other);
	st._mix_mask = _mm256_castsi256_ps(_mm256_load_si256(reinterpret_cast<__m256i const*>(mask)));
	return (nbr_mix == 0) ? Mix::NONE : (2 * nbr_mix == nbr) ? Mix::ALL : Mix::SOME;
}

template <bool PART>
PLX_TARGET_AVX2 inline void DcBiquadLanes_dispatch(
	Mix mix, DcBiquadLanes_State& st, const int* const row_arr[8], float* const dst_arr[], int nbr, long nbr_spl
)
{
	switch (mix)
	{
	case Mix::NONE:
		DcBiquadLanes_Driver<Mix::NONE, PART>::run(st, row_arr, dst_arr, nbr, nbr_spl);
		break;
	case Mix::SOME:
		DcBiquadLanes_Driver<Mix::SOME, PART>::run(st, row_arr, dst_arr, nbr, nbr_spl);
		break;
	case Mix::ALL:
		DcBiquadLanes_Driver<Mix::ALL, PART>::run(st, row_arr, dst_arr, nbr, nbr_spl);
		break;
	}
}

}  // namespace

void DcBiquadLanes::process_block_int_avx2(
	OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
	const float scale_arr[], StereoLevel const* const mix_arr[], int nbr, long nbr_spl
)
{
	const int* row_arr[MAX_LANES];
	for (int k = 0; k < MAX_LANES; ++k)
	{
		row_arr[k] = src_arr[(k < nbr) ? k : 0];
	}
	DcBiquadLanes_State st;
	st._scale = lanes_set([scale_arr, nbr] (int k) { return scale_arr[(k < nbr) ? k : 0]; });
	st._d_b0 = _mm256_load_ps(dc._b0);
	st._d_b1 = _mm256_load_ps(dc._b1);
	st._d_a1 = _mm256_load_ps(dc._a1);
	st._d_x1 = _mm256_load_ps(dc._x1);
	st._d_y1 = _mm256_load_ps(dc._y1);
	const Mix mix = DcBiquadLanes_set_mix(st, mix_arr, nbr);
	st._src_lane = _mm256_and_si256(
		_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
		_mm256_cmpgt_epi32(_mm256_set1_epi32(nbr), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))
	);
	st._b0 = _mm256_load_ps(f._b0);
	st._b1 = _mm256_load_ps(f._b1);
	st._b2 = _mm256_load_ps(f._b2);
	st._a1 = _mm256_load_ps(f._a1);
	st._a2 = _mm256_load_ps(f._a2);
	st._x1 = _mm256_load_ps(f._x1);
	st._x2 = _mm256_load_ps(f._x2);
	st._y1 = _mm256_load_ps(f._y1);
	st._y2 = _mm256_load_ps(f._y2);
	if (nbr < MAX_LANES)
	{
		DcBiquadLanes_dispatch<true>(mix, st, row_arr, dst_arr, nbr, nbr_spl);
	}
	else
	{
		DcBiquadLanes_dispatch<false>(mix, st, row_arr, dst_arr, nbr, nbr_spl);
	}
	_mm256_store_ps(dc._x1, st._d_x1);
	_mm256_store_ps(dc._y1, st._d_y1);
	_mm256_store_ps(f._x1, st._x1);
	_mm256_store_ps(f._x2, st._x2);
	_mm256_store_ps(f._y1, st._y1);
	_mm256_store_ps(f._y2, st._y2);
}

#else

void DcBiquadLanes::process_block_int_avx2(
	OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
	const float scale_arr[], StereoLevel const* const mix_arr[], int nbr, long nbr_spl
)
{
	(void) dc, (void) f, (void) dst_arr, (void) src_arr, (void) scale_arr, (void) mix_arr, (void) nbr, (void) nbr_spl;
}

#endif

}  // namespace dsp
