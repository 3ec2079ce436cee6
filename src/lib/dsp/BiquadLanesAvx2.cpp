// The eight-lane biquad kernel, compiled for AVX2 function by function: the
// rest of the library stays on the base set, and nothing here runs unless the
// processor has AVX2.
#include "dsp/Biquad.h"
#include "dsp/LanesAvx2.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>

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

}  // namespace

// Lanes from nbr on run lane 0's filter on lane 0's buffer; they are never
// stored.
void Biquad::process_block_lanes_avx2(Biquad* const f_arr[], float* const data_arr[], int nbr, long nbr_spl)
{
	nbr = std::min(nbr, MAX_LANES);
	if (nbr <= 0 || nbr_spl <= 0)
	{
		return;
	}
	float* row_arr[MAX_LANES];
	for (int k = 0; k < MAX_LANES; ++k)
	{
		row_arr[k] = data_arr[(k < nbr) ? k : 0];
	}
	auto lane = [f_arr, nbr] (int k) -> Biquad const& { return *f_arr[(k < nbr) ? k : 0]; };
	BiquadLanes_State st;
	st._b0 = lanes_set([&lane] (int k) { return lane(k)._b[0]; });
	st._b1 = lanes_set([&lane] (int k) { return lane(k)._b[1]; });
	st._b2 = lanes_set([&lane] (int k) { return lane(k)._b[2]; });
	st._a1 = lanes_set([&lane] (int k) { return lane(k)._a[1]; });
	st._a2 = lanes_set([&lane] (int k) { return lane(k)._a[2]; });
	// Histories newest first, as get_hist gives them.
	st._x1 = lanes_set([&lane] (int k) { Biquad const& f = lane(k); return f._mem_x[f._mem_pos]; });
	st._x2 = lanes_set([&lane] (int k) { Biquad const& f = lane(k); return f._mem_x[1 - f._mem_pos]; });
	st._y1 = lanes_set([&lane] (int k) { Biquad const& f = lane(k); return f._mem_y[f._mem_pos]; });
	st._y2 = lanes_set([&lane] (int k) { Biquad const& f = lane(k); return f._mem_y[1 - f._mem_pos]; });

	long i = 0;
	const long end_8 = nbr_spl & ~7L;
	for (; i < end_8; i += 8)
	{
		__m256 r[8];
		for (int k = 0; k < MAX_LANES; ++k)
		{
			r[k] = _mm256_loadu_ps(row_arr[k] + i);
		}
		lanes_transpose_8x8(r);
		for (int t = 0; t < 8; ++t)
		{
			r[t] = st.step(r[t]);
		}
		lanes_transpose_8x8(r);
		for (int k = 0; k < nbr; ++k)
		{
			_mm256_storeu_ps(data_arr[k] + i, r[k]);
		}
	}
	for (; i < nbr_spl; ++i)
	{
		alignas(32) float frame[MAX_LANES];
		for (int k = 0; k < MAX_LANES; ++k)
		{
			frame[k] = row_arr[k][i];
		}
		_mm256_store_ps(frame, st.step(_mm256_load_ps(frame)));
		for (int k = 0; k < nbr; ++k)
		{
			data_arr[k][i] = frame[k];
		}
	}

	alignas(32) float c[4][MAX_LANES];
	_mm256_store_ps(c[0], st._x1);
	_mm256_store_ps(c[1], st._x2);
	_mm256_store_ps(c[2], st._y1);
	_mm256_store_ps(c[3], st._y2);
	for (int k = 0; k < nbr; ++k)
	{
		f_arr[k]->set_hist(c[0][k], c[1][k], c[2][k], c[3][k]);
	}
}

#else

void Biquad::process_block_lanes_avx2(Biquad* const f_arr[], float* const data_arr[], int nbr, long nbr_spl)
{
	for (int k = 0; k < nbr; ++k)
	{
		f_arr[k]->process_block(data_arr[k], nbr_spl);
	}
}

#endif

}  // namespace dsp
