#pragma once

#include "dsp/KernelIsa.h"

namespace dsp
{

class Biquad;
class BiquadDbl;
class OnePole;
class RmsDetector;

// Three recursions in series over one block, in one pass: a first-order
// section, a biquad whose output is scaled, then a mean-square detector and
// a double-precision biquad on that (BiquadDbl::process_block_after_rms).
// Run one after the other, each waits on its own last sample while the
// processor idles; interleaved, the three chains overlap. Each keeps its own
// operations in its own order, so the bits are those of the three passes.
class SectionChain
{
public:
	// dst may be src. A gain of 1 scales nothing. Answers the detector's
	// rms after the block, as process_block_after_rms.
	static float process_block(float dst[], const float src[], long nbr_spl,
		OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last);

private:
	template <bool SCALE>
	static float run(float dst[], const float src[], long nbr_spl,
		OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last);
	// The same operations compiled for AVX2 (fewer register copies).
	PLX_TARGET_AVX2 static float run_avx2(float dst[], const float src[], long nbr_spl,
		OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last);
	static float run_sse2(float dst[], const float src[], long nbr_spl,
		OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last);
};

}  // namespace dsp
