#pragma once

// Included only by sources whose kernels are compiled for AVX2.
#include "dsp/LanesAvx2.h"

#if defined(__x86_64__)

namespace dsp
{

// The block of an eight-lane kernel on rows of integers or floats: eight
// frames at a time the rows are read 8 x 8, turned into columns, stepped
// frame after frame, turned back and stored; the frames after the last eight
// go one at a time. STEP::step(st, x) is the kernel's step on its state st:
// one frame of the eight lanes, as floats, in, the lanes' outputs out.
template <class STEP>
class LanesDriverAvx2
{
public:
	// row_arr has a row for every lane, dst_arr one for each of the first
	// nbr, which may lie over its row. T is int or float.
	template <class ST, class T>
	PLX_TARGET_AVX2 static void run(
		ST& st, const T* const row_arr[8], float* const dst_arr[], int nbr, long nbr_spl
	);

private:
	PLX_TARGET_AVX2 static __m256 load_8(const int* p);
	PLX_TARGET_AVX2 static __m256 load_8(const float* p);
};

}  // namespace dsp

#include "dsp/LanesDriverAvx2.hpp"

#endif
