#pragma once

#include "dsp/KernelIsa.h"

namespace dsp
{

class Biquad;
class RmsDetector;

// A second-order section, direct form I, that runs the coefficients of a
// designed Biquad with double-precision sums and histories. A cut-off far
// under the sample rate (a DC blocker) puts the poles so close to 1 that in
// single precision every rounding grows into a slow wander of the output,
// some 57 dB under a full-scale signal, and a change of 1e-10 in the input
// changes the output as much.
class BiquadDbl
{
public:
	void copy_z_eq(Biquad const& design);
	void clear_buffers();
	// In place; nothing happens for 0 samples.
	void process_block(float data[], long nbr_spl);
	// rms.analyse_block(data) then process_block(data) in one pass, with the
	// same bits: the two recursions overlap instead of running one after the
	// other.
	float process_block_after_rms(RmsDetector& rms, float data[], long nbr_spl);

private:
	friend class SectionChain;

	// The body of process_block_after_rms, and its copy compiled for AVX2
	// (the same operations, fewer register copies): the same bits.
	float run_after_rms(RmsDetector& rms, float data[], long nbr_spl);
	PLX_TARGET_AVX2 float run_after_rms_avx2(RmsDetector& rms, float data[], long nbr_spl);
	// The same for process_block.
	void run(float data[], long nbr_spl);
	PLX_TARGET_AVX2 void run_avx2(float data[], long nbr_spl);

	double _b[3] = { 1, 0, 0 };
	double _a[3] = { 1, 0, 0 };
	double _x1 = 0;
	double _x2 = 0;
	double _y1 = 0;
	double _y2 = 0;
};

}  // namespace dsp
