// The eight-lane biquad kernel, compiled for AVX2 function by function: the
// rest of the library stays on the base set, and nothing here runs unless the
// processor has AVX2.
#include "dsp/Biquad.h"
#include "dsp/LanesAvx2.h"
#include "dsp/LanesDriverAvx2.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace dsp
{

#if defined(__x86_64__)

namespace
{

// One lane per filter; the sums are grouped as in the one-filter path and
// nothing is contracted, so each lane gives the scalar result.
class BiquadLanes_State
{
public:
	__m256 _b0, _b1, _b2, _a1, _a2;
	__m256 _x1, _x2, _y1, _y2;

	PLX_TARGET_AVX2 __m256 step(__m256 x)
	{
		const __m256 ff = _mm256_add_ps(
			_mm256_mul_ps(_b0, x), _mm256_add_ps(_mm256_mul_ps(_b1, _x1), _mm256_mul_ps(_b2, _x2))
		);
		const __m256 y = _mm256_sub_ps(ff, _mm256_add_ps(_mm256_mul_ps(_a1, _y1), _mm256_mul_ps(_a2, _y2)));
		_x2 = _x1;
		_x1 = x;
		_y2 = _y1;
		_y1 = y;
		return y;
	}
};

// Lane k's filter as eight floats from its first coefficient (b0 b1 b2 a0
// a1 a2 and the x slots) and eight ending with its slot index (a0 a1 a2, the
// x and y slots and the index): two loads a filter, then transposes.
PLX_TARGET_AVX2 inline void lanes_load_state(BiquadLanes_State& st, float const* const p_arr[8])
{
	__m256 r[8];
	for (int k = 0; k < 8; ++k)
	{
		r[k] = _mm256_loadu_ps(p_arr[k]);
	}
	lanes_transpose_8x8(r);
	st._b0 = r[0];
	st._b1 = r[1];
	st._b2 = r[2];
	st._a1 = r[4];
	st._a2 = r[5];
	const __m256 x0 = r[6];
	const __m256 x1 = r[7];
	for (int k = 0; k < 8; ++k)
	{
		r[k] = _mm256_loadu_ps(p_arr[k] + 3);
	}
	lanes_transpose_8x8(r);
	const __m256 y0 = r[5];
	const __m256 y1 = r[6];
	// Slot 1 newest where the index is 1.
	const __m256 swap = _mm256_castsi256_ps(
		_mm256_cmpgt_epi32(_mm256_castps_si256(r[7]), _mm256_setzero_si256())
	);
	st._x1 = _mm256_blendv_ps(x0, x1, swap);
	st._x2 = _mm256_blendv_ps(x1, x0, swap);
	st._y1 = _mm256_blendv_ps(y0, y1, swap);
	st._y2 = _mm256_blendv_ps(y1, y0, swap);
}

// The block driver's step.
class BiquadLanes_Step
{
public:
	PLX_TARGET_AVX2 static __m256 step(BiquadLanes_State& st, __m256 x) { return st.step(x); }
};

// The block of both kernels once their state is in st.
typedef LanesDriverAvx2<BiquadLanes_Step> BiquadLanes_Driver;

}  // namespace

// Lanes from nbr on run on lane 0's buffer; they are never stored, and their
// histories end as no filter's.
void Biquad::process_block_lanes_avx2(LaneState& ls, float* const data_arr[], int nbr, long nbr_spl)
{
	nbr = std::min(nbr, MAX_LANES);
	if (nbr <= 0 || nbr_spl <= 0)
	{
		return;
	}
	float const* row_arr[MAX_LANES];
	for (int k = 0; k < MAX_LANES; ++k)
	{
		row_arr[k] = data_arr[(k < nbr) ? k : 0];
	}
	BiquadLanes_State st;
	st._b0 = _mm256_load_ps(ls._b0);
	st._b1 = _mm256_load_ps(ls._b1);
	st._b2 = _mm256_load_ps(ls._b2);
	st._a1 = _mm256_load_ps(ls._a1);
	st._a2 = _mm256_load_ps(ls._a2);
	st._x1 = _mm256_load_ps(ls._x1);
	st._x2 = _mm256_load_ps(ls._x2);
	st._y1 = _mm256_load_ps(ls._y1);
	st._y2 = _mm256_load_ps(ls._y2);
	BiquadLanes_Driver::run(st, row_arr, data_arr, nbr, nbr_spl);
	_mm256_store_ps(ls._x1, st._x1);
	_mm256_store_ps(ls._x2, st._x2);
	_mm256_store_ps(ls._y1, st._y1);
	_mm256_store_ps(ls._y2, st._y2);
}

// Lanes from nbr on run lane 0's filter on lane 0's buffer; they are never
// stored.
void Biquad::process_block_lanes_avx2(Biquad* const f_arr[], float* const data_arr[], int nbr, long nbr_spl)
{
	static_assert(std::is_standard_layout_v<Biquad> && sizeof(Biquad) == 11 * sizeof(float));
	static_assert(offsetof(Biquad, _a) == 3 * sizeof(float) && offsetof(Biquad, _mem_x) == 6 * sizeof(float));
	static_assert(offsetof(Biquad, _mem_y) == 8 * sizeof(float) && offsetof(Biquad, _mem_pos) == 10 * sizeof(float));
	nbr = std::min(nbr, MAX_LANES);
	if (nbr <= 0 || nbr_spl <= 0)
	{
		return;
	}
	float const* row_arr[MAX_LANES];
	float const* p_arr[MAX_LANES];
	for (int k = 0; k < MAX_LANES; ++k)
	{
		const int j = (k < nbr) ? k : 0;
		row_arr[k] = data_arr[j];
		p_arr[k] = reinterpret_cast<float const*>(f_arr[j]);
	}
	BiquadLanes_State st;
	lanes_load_state(st, p_arr);
	BiquadLanes_Driver::run(st, row_arr, data_arr, nbr, nbr_spl);

	// Each lane's x1 x2 y1 y2, newest first as set_hist leaves them: lanes k
	// and k + 4 in the halves of q[k].
	__m256 q[4] = { st._x1, st._x2, st._y1, st._y2 };
	lanes_transpose_4x4_halves(q);
	for (int k = 0; k < nbr; ++k)
	{
		Biquad& f = *f_arr[k];
		const __m128 h = (k < 4) ? _mm256_castps256_ps128(q[k]) : _mm256_extractf128_ps(q[k - 4], 1);
		_mm_storeu_ps(f._mem_x, h);
		f._mem_pos = 0;
	}
}

#else

void Biquad::process_block_lanes_avx2(LaneState& ls, float* const data_arr[], int nbr, long nbr_spl)
{
	process_block_lanes_each(ls, data_arr, nbr, nbr_spl);
}

void Biquad::process_block_lanes_avx2(Biquad* const f_arr[], float* const data_arr[], int nbr, long nbr_spl)
{
	for (int k = 0; k < nbr; ++k)
	{
		f_arr[k]->process_block(data_arr[k], nbr_spl);
	}
}

#endif

}  // namespace dsp
