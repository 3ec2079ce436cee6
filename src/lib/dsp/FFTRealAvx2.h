#pragma once

namespace dsp
{

// The widest combine passes of FFTRealSse with eight lanes, for processors
// with AVX2 (KernelIsa). The same operations per element in the same order:
// the same bits as the other forms.
class FFTRealAvx2
{
public:
	// As FFTRealSse::combine_fwd, level >= 5.
	static void combine_fwd(float* dst, float const* src, float const* lut, long len, int level);
	// As FFTRealSse::combine_inv, level >= 5.
	static void combine_inv(float* dst, float const* src, float const* lut, long beg, long end, int level, bool odd_flag);
};

}  // namespace dsp
