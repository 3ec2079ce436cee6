#pragma once

#include "basic/DynArray.h"
#include "basic/SharedPtr.h"
#include "dsp/FFTReal.h"

namespace dsp
{

// FIR filtering by overlap-save block convolution. Per block: write
// get_block_len() new samples at get_input_buffer(), process(), read as many
// output samples at get_output_buffer(). The output is the exact causal linear
// convolution, with no latency beyond the filter's own. Costs one forward and
// one inverse FFT of twice the impulse length (rounded up to a power of two) per
// block; buffers are allocated only when that length changes.
class ConvolverFFT
{
public:
	ConvolverFFT() = default;
	ConvolverFFT(long len, float const* imp);
	~ConvolverFFT() = default;

	ConvolverFFT(ConvolverFFT const&) = delete;
	ConvolverFFT& operator=(ConvolverFFT const&) = delete;

	// At least 2 taps.
	void set_impulse(long len, float const* imp);

	bool is_valid() const { return _fft_len > 0; }
	long get_block_len() const { return _block_len; }
	long get_fft_len() const { return _fft_len; }
	long get_overlap() const { return _overlap; }
	float* get_input_buffer() const;
	float const* get_output_buffer() const;

	// Does nothing while no impulse is set.
	void process();
	// The same, for a decimation by two: only the odd output samples of the
	// block, number 1, 3, 5 ..., are computed, at about three quarters of the
	// cost when the block is half the transform; the others are left meaningless.
	void process_odd();
	void clear_buffers();

private:
	void keep_history(long old_overlap);
	void filter_block();

	basic::SharedPtr<FFTReal<float> > _fft_sptr;
	basic::DynArray<float> _imp_freq;
	mutable basic::DynArray<float> _input_buf;
	basic::DynArray<float> _work_buf;
	basic::DynArray<float> _output_buf;
	long _imp_len = 0;
	long _fft_len = 0;
	long _block_len = 0;
	long _overlap = 0;
};

}  // namespace dsp
