// The eight-lane one-pole kernel on integer input, compiled for AVX2 alone:
// nothing here runs unless the processor has it.
#include "dsp/OnePole.h"
#include "dsp/LanesAvx2.h"

#include <algorithm>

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

}  // namespace

// Lanes from nbr on run lane 0's section on lane 0's input; they are never
// stored. Each lane converts, scales, then runs (b0 x + b1 x1) - a1 y1 as
// the scalar path does, nothing contracted, so it gives the same bits.
void OnePole::process_block_lanes_int_avx2(
	OnePole* const f_arr[], float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
	int nbr, long nbr_spl
)
{
	nbr = std::min(nbr, MAX_LANES);
	if (nbr <= 0 || nbr_spl <= 0)
	{
		return;
	}
	const int* row_arr[MAX_LANES];
	for (int k = 0; k < MAX_LANES; ++k)
	{
		row_arr[k] = src_arr[(k < nbr) ? k : 0];
	}
	auto lane = [f_arr, nbr] (int k) -> OnePole const& { return *f_arr[(k < nbr) ? k : 0]; };
	OnePoleLanes_State st;
	st._scale = lanes_set([scale_arr, nbr] (int k) { return scale_arr[(k < nbr) ? k : 0]; });
	st._b0 = lanes_set([&lane] (int k) { return lane(k)._b[0]; });
	st._b1 = lanes_set([&lane] (int k) { return lane(k)._b[1]; });
	st._a1 = lanes_set([&lane] (int k) { return lane(k)._a[1]; });
	st._x1 = lanes_set([&lane] (int k) { return lane(k)._mem_x; });
	st._y1 = lanes_set([&lane] (int k) { return lane(k)._mem_y; });

	long i = 0;
	const long end_8 = nbr_spl & ~7L;
	for (; i < end_8; i += 8)
	{
		__m256 r[8];
		for (int k = 0; k < MAX_LANES; ++k)
		{
			r[k] = _mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(row_arr[k] + i)));
		}
		lanes_transpose_8x8(r);
		for (int t = 0; t < 8; ++t)
		{
			r[t] = st.step(r[t]);
		}
		lanes_transpose_8x8(r);
		for (int k = 0; k < nbr; ++k)
		{
			_mm256_storeu_ps(dst_arr[k] + i, r[k]);
		}
	}
	for (; i < nbr_spl; ++i)
	{
		alignas(32) int frame_i[MAX_LANES];
		alignas(32) float frame[MAX_LANES];
		for (int k = 0; k < MAX_LANES; ++k)
		{
			frame_i[k] = row_arr[k][i];
		}
		const __m256 xi = _mm256_cvtepi32_ps(_mm256_load_si256(reinterpret_cast<__m256i const*>(frame_i)));
		_mm256_store_ps(frame, st.step(xi));
		for (int k = 0; k < nbr; ++k)
		{
			dst_arr[k][i] = frame[k];
		}
	}

	alignas(32) float c[2][MAX_LANES];
	_mm256_store_ps(c[0], st._x1);
	_mm256_store_ps(c[1], st._y1);
	for (int k = 0; k < nbr; ++k)
	{
		f_arr[k]->_mem_x = c[0][k];
		f_arr[k]->_mem_y = c[1][k];
	}
}

#else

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
