#pragma once

#include "basic/DynArray.h"
#include "dsp/OscSinCosEulerBase.h"

namespace dsp
{

// Real FFT of a power-of-two length, radix 2, decimation in time.
// Packed spectrum f[0..N-1]: f[k] = sum x[n] cos(2 pi k n / N) for k = 0 ... N/2,
// f[N/2 + k] = sum x[n] sin(2 pi k n / N) for k = 1 ... N/2 - 1. Neither direction
// scales: do_ifft(do_fft(x)) = N x. Twiddles come from a cosine table up to 4096
// points; longer passes rotate phasors instead. In single precision the table
// passes run on vectors (SSE2, AVX2 where KernelIsa allows), lane by lane the
// same operations: the same bits on every processor. One object serves one
// transform at a time (shared work buffer and phasors).
template <class DT>
class FFTReal
{
public:
	// Throws std::runtime_error when the length is not a power of two >= 1.
	explicit FFTReal(long length);
	virtual ~FFTReal() = default;

	FFTReal(FFTReal const&) = delete;
	FFTReal& operator=(FFTReal const&) = delete;

	long get_length() const { return _length; }

	// f and x are distinct arrays of N values.
	void do_fft(DT* f, DT const* x) const;
	void do_ifft(DT const* f, DT* x) const;
	// Only the odd samples of the upper half, x[N/2 + 1], x[N/2 + 3] ... x[N - 1],
	// equal to do_ifft's; the rest of x is left meaningless. About half the work.
	void do_ifft_upper_odd(DT const* f, DT* x) const;

private:
	static constexpr int TRIGO_BD_LIMIT = 12;  // highest level read from the table

	void init_br_lut();
	void init_trigo_lut();
	void init_trigo_osc();

	void compute_direct_fft(DT* f, DT const* x) const;
	int first_fwd(DT* dst, DT const* x) const;
	void compute_direct_ifft(DT const* f, DT* x) const;
	class TwiddleConst;
	class TwiddleTable;
	class TwiddleOsc;

	template <bool INV_FLAG, bool ODD_FLAG = false>
	void combine(DT* dst, DT const* src, int level, long beg, long end) const;
	template <bool INV_FLAG, bool ODD_FLAG, class TW>
	void combine_pass(DT* dst, DT const* src, int level, long beg, long end, TW& tw) const;

	long _length;
	int _nbr_bits;
	basic::DynArray<long> _br_lut;
	basic::DynArray<DT> _trigo_lut;
	mutable basic::DynArray<DT> _buffer;
	mutable basic::DynArray<OscSinCosEulerBase> _trigo_osc;
};

}  // namespace dsp

#include "dsp/FFTReal.hpp"

namespace dsp
{

// The library's own instance, compiled once in FFTReal.cpp.
extern template class FFTReal<float>;

}  // namespace dsp
