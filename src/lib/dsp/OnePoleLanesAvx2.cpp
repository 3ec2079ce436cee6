// The eight-lane one-pole kernel on integer input, compiled for AVX2 alone:
// nothing here runs unless the processor has it.
#include "dsp/OnePole.h"
#include "dsp/LanesAvx2.h"
#include "dsp/LanesDriverAvx2.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace dsp
{

#if defined(__x86_64__)

namespace
{

class OnePoleLanes_State
{
public:
	__m256 _scale, _b0, _b1, _a1;
	__m256 _x1, _y1;

	PLX_TARGET_AVX2 __m256 step(__m256 xi)
	{
		const __m256 x = _mm256_mul_ps(xi, _scale);
		_y1 = _mm256_sub_ps(
			_mm256_add_ps(_mm256_mul_ps(_b0, x), _mm256_mul_ps(_b1, _x1)), _mm256_mul_ps(_a1, _y1)
		);
		_x1 = x;
		return _y1;
	}
};

// Each lane's input row, lane 0's for the lanes from nbr on. Returns the
// lanes to store, 0 when there is nothing to run.
inline int lanes_rows(const int* const src_arr[], int nbr, long nbr_spl, const int* row_arr[])
{
	nbr = std::min(nbr, OnePole::MAX_LANES);
	if (nbr <= 0 || nbr_spl <= 0)
	{
		return 0;
	}
	for (int k = 0; k < OnePole::MAX_LANES; ++k)
	{
		row_arr[k] = src_arr[(k < nbr) ? k : 0];
	}
	return nbr;
}

// Four floats from ofs of each lane's section, turned into columns: lanes k
// and k + 4 go into the halves of one vector, so the columns' lanes run 0 to 7.
PLX_TARGET_AVX2 inline void lanes_columns_4(float const* const p_arr[8], int ofs, __m256 c[4])
{
	for (int k = 0; k < 4; ++k)
	{
		c[k] = _mm256_insertf128_ps(
			_mm256_castps128_ps256(_mm_loadu_ps(p_arr[k] + ofs)), _mm_loadu_ps(p_arr[k + 4] + ofs), 1
		);
	}
	lanes_transpose_4x4_halves(c);
}

// The block driver's step.
class OnePoleLanes_Step
{
public:
	PLX_TARGET_AVX2 static __m256 step(OnePoleLanes_State& st, __m256 xi) { return st.step(xi); }
};

// The block of both kernels once their state is in st.
typedef LanesDriverAvx2<OnePoleLanes_Step> OnePoleLanes_Driver;

}  // namespace

// Lanes from nbr on run on lane 0's input; they are never stored, and their
// histories end as no section's.
void OnePole::process_block_lanes_int_avx2(
	LaneState& ls, float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
	int nbr, long nbr_spl
)
{
	const int* row_arr[MAX_LANES];
	nbr = lanes_rows(src_arr, nbr, nbr_spl, row_arr);
	if (nbr == 0)
	{
		return;
	}
	OnePoleLanes_State st;
	st._scale = lanes_set([scale_arr, nbr] (int k) { return scale_arr[(k < nbr) ? k : 0]; });
	st._b0 = _mm256_load_ps(ls._b0);
	st._b1 = _mm256_load_ps(ls._b1);
	st._a1 = _mm256_load_ps(ls._a1);
	st._x1 = _mm256_load_ps(ls._x1);
	st._y1 = _mm256_load_ps(ls._y1);
	OnePoleLanes_Driver::run(st, row_arr, dst_arr, nbr, nbr_spl);
	_mm256_store_ps(ls._x1, st._x1);
	_mm256_store_ps(ls._y1, st._y1);
}

// Lanes from nbr on run lane 0's section on lane 0's input; they are never
// stored. Each lane converts, scales, then runs (b0 x + b1 x1) - a1 y1 as
// the scalar path does, nothing contracted, so it gives the same bits.
void OnePole::process_block_lanes_int_avx2(
	OnePole* const f_arr[], float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
	int nbr, long nbr_spl
)
{
	static_assert(std::is_standard_layout_v<OnePole> && sizeof(OnePole) == 6 * sizeof(float));
	static_assert(offsetof(OnePole, _a) == 2 * sizeof(float) && offsetof(OnePole, _mem_x) == 4 * sizeof(float));
	static_assert(offsetof(OnePole, _mem_y) == 5 * sizeof(float));
	const int* row_arr[MAX_LANES];
	nbr = lanes_rows(src_arr, nbr, nbr_spl, row_arr);
	if (nbr == 0)
	{
		return;
	}
	// Each section as b0 b1 a0 a1, then as a0 a1 x1 y1.
	float const* p_arr[MAX_LANES];
	for (int k = 0; k < MAX_LANES; ++k)
	{
		p_arr[k] = reinterpret_cast<float const*>(f_arr[(k < nbr) ? k : 0]);
	}
	__m256 c[4];
	OnePoleLanes_State st;
	st._scale = lanes_set([scale_arr, nbr] (int k) { return scale_arr[(k < nbr) ? k : 0]; });
	lanes_columns_4(p_arr, 0, c);
	st._b0 = c[0];
	st._b1 = c[1];
	st._a1 = c[3];
	lanes_columns_4(p_arr, 2, c);
	st._x1 = c[2];
	st._y1 = c[3];
	OnePoleLanes_Driver::run(st, row_arr, dst_arr, nbr, nbr_spl);

	// Each lane's x1 y1 pair, two lanes a half: 0 1 and 4 5 in lo, 2 3 and
	// 6 7 in hi.
	const __m256 lo = _mm256_unpacklo_ps(st._x1, st._y1);
	const __m256 hi = _mm256_unpackhi_ps(st._x1, st._y1);
	const __m128 pair_arr[4] = {
		_mm256_castps256_ps128(lo), _mm256_castps256_ps128(hi), _mm256_extractf128_ps(lo, 1), _mm256_extractf128_ps(hi, 1)
	};
	for (int k = 0; k < nbr; ++k)
	{
		const __m128 p = pair_arr[k >> 1];
		float* m = &f_arr[k]->_mem_x;
		if ((k & 1) == 0)
		{
			_mm_storel_pi(reinterpret_cast<__m64*>(m), p);
		}
		else
		{
			_mm_storeh_pi(reinterpret_cast<__m64*>(m), p);
		}
	}
}

#else

void OnePole::process_block_lanes_int_avx2(
	LaneState& ls, float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
	int nbr, long nbr_spl
)
{
	process_block_lanes_int_each(ls, dst_arr, src_arr, scale_arr, nbr, nbr_spl);
}

void OnePole::process_block_lanes_int_avx2(
	OnePole* const f_arr[], float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
	int nbr, long nbr_spl
)
{
	for (int k = 0; k < nbr; ++k)
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			dst_arr[k][i] = float(src_arr[k][i]) * scale_arr[k];
		}
		f_arr[k]->process_block(dst_arr[k], dst_arr[k], nbr_spl);
	}
}

#endif

}  // namespace dsp
