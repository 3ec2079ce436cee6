/*
 * Runs the frames through STEP::step() in time order, so the kernel's state st carries over from
 * the groups of eight to the single frames that follow.
 */
#pragma once

namespace dsp
{

template <class STEP>
template <class ST, class T>
PLX_TARGET_AVX2 inline void LanesDriverAvx2<STEP>::run(
	ST& st, const T* const row_arr[8], float* const dst_arr[], int nbr, long nbr_spl
)
{
	long i = 0;
	// Rounded down to a multiple of 8: 19 frames give 16, and frames 16 to 18 go to the second
	// loop.
	const long end_8 = nbr_spl & ~7L;
	for (; i < end_8; i += 8)
	{
		__m256 r[8];
		for (int k = 0; k < 8; ++k)
		{
			// Every row is read before the stores below, since a destination may lie over its row.
			r[k] = load_8(row_arr[k] + i);
		}
		lanes_transpose_8x8(r);
		for (int t = 0; t < 8; ++t)
		{
			r[t] = STEP::step(st, r[t]);
		}
		lanes_transpose_8x8(r);
		for (int k = 0; k < nbr; ++k)
		{
			_mm256_storeu_ps(dst_arr[k] + i, r[k]);
		}
	}
	for (; i < nbr_spl; ++i)
	{
		alignas(32) T frame_in[8];
		alignas(32) float frame[8];
		for (int k = 0; k < 8; ++k)
		{
			frame_in[k] = row_arr[k][i];
		}
		_mm256_store_ps(frame, STEP::step(st, load_8(frame_in)));
		for (int k = 0; k < nbr; ++k)
		{
			dst_arr[k][i] = frame[k];
		}
	}
}

template <class STEP>
PLX_TARGET_AVX2 inline __m256 LanesDriverAvx2<STEP>::load_8(const int* p)
{
	return _mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(p)));
}

template <class STEP>
PLX_TARGET_AVX2 inline __m256 LanesDriverAvx2<STEP>::load_8(const float* p)
{
	return _mm256_loadu_ps(p);
}

}  // namespace dsp
