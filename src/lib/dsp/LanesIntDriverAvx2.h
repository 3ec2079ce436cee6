#pragma once

// Included only by sources whose kernels are compiled for AVX2.
#include "dsp/LanesAvx2.h"

#if defined(__x86_64__)

namespace dsp
{

// The block of an eight-lane kernel on integer rows: eight frames at a time
// the rows are read 8 x 8, turned into columns, stepped frame after frame,
// turned back and stored; the frames after the last eight go one at a time.
// STEP::step(st, x) is the kernel's step on its state st: one frame of the
// eight lanes, converted to floats, in, the lanes' outputs out.
template <class STEP>
class LanesIntDriverAvx2
{
public:
	// row_arr has a row for every lane, dst_arr one for each of the first
	// nbr, which may lie over its row.
	template <class ST>
	PLX_TARGET_AVX2 static void run(
		ST& st, const int* const row_arr[8], float* const dst_arr[], int nbr, long nbr_spl
	);
};

}  // namespace dsp

#include "dsp/LanesIntDriverAvx2.hpp"

#endif
