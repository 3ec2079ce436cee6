#pragma once

namespace dsp
{

// Vector forms of the single-precision passes of FFTReal. Every lane performs
// the operations of the plain pass on one element, in the same order, so the
// spectra and signals come out the same bit for bit; only the element order of
// the work changes.
class FFTRealSse
{
public:
	// Passes 1 and 2 of the forward transform, reading x in bit-reversed order.
	// len >= 16.
	static void first_fwd(float* dst, float const* x, long const* br_lut, long len);

	// Passes 1 to 4 of the forward transform: 16-point spectra from the
	// bit-reversed input, cos(j pi / 8) read from lut[j]. len >= 64.
	static void first16_fwd(float* dst, float const* x, long const* br_lut, float const* lut, long len);

	// One forward combine pass of 2^level-point spectra over the whole array,
	// cos(j pi / 2^level) read from lut[j] (sine mirrored). level >= 4.
	static void combine_fwd(float* dst, float const* src, float const* lut, long len, int level);

	// One inverse combine pass over the groups in [beg, end). With odd_flag
	// only the half of each group that leads to the odd samples is written.
	// level >= 4.
	static void combine_inv(float* dst, float const* src, float const* lut, long beg, long end, int level, bool odd_flag);

	// The inverse passes of levels 3 and 2 and the last step for the groups of
	// the odd samples: x[len/2 + 1], x[len/2 + 3] ... x[len - 1]; the even
	// samples of the upper half become 0. lut as for first16_fwd. len >= 128.
	static void last16_inv_upper_odd(float* x, float const* src, long const* br_lut, float const* lut, long len);
};

}  // namespace dsp
