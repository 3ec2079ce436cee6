#include "dsp/ConvolverFFT.h"

#include <algorithm>
#include <cassert>

namespace dsp
{

ConvolverFFT::ConvolverFFT(long len, float const* imp)
{
	set_impulse(len, imp);
}

void ConvolverFFT::set_impulse(long len, float const* imp)
{
	assert(len >= 2);
	assert(imp != nullptr);

	_imp_len = len;
	int nbr_bits = 0;
	for (long n = len - 2; n > 0; n >>= 1)
	{
		++nbr_bits;
	}
	const long fft_len = 2L << nbr_bits;

	if (fft_len != _fft_len)
	{
		_fft_sptr = basic::SharedPtr<FFTReal<float> >(new FFTReal<float>(fft_len));
		const auto sz = size_t(fft_len);
		_imp_freq.resize(sz);
		_input_buf.resize(sz);
		_work_buf.resize(sz);
		_output_buf.resize(sz);
		std::fill(_imp_freq.data(), _imp_freq.data() + sz, 0.0f);
		std::fill(_work_buf.data(), _work_buf.data() + sz, 0.0f);
		std::fill(_output_buf.data(), _output_buf.data() + sz, 0.0f);
		_fft_len = fft_len;
		_block_len = fft_len - len + 1;
		_overlap = fft_len - _block_len;
		clear_buffers();
	}
	else
	{
		// Same transform, other length: the block and the history must follow the
		// new impulse, or the convolution stops being exact.
		const long old_overlap = _overlap;
		_block_len = fft_len - len + 1;
		_overlap = fft_len - _block_len;
		keep_history(old_overlap);
	}

	float* work_ptr = _work_buf.data();
	std::copy(imp, imp + len, work_ptr);
	std::fill(work_ptr + len, work_ptr + fft_len, 0.0f);
	_fft_sptr->do_fft(_imp_freq.data(), work_ptr);
	// Folds the 1/N of the unscaled inverse transform into the impulse.
	const double scale = 1.0 / double(fft_len);
	for (long i = 0; i < fft_len; ++i)
	{
		_imp_freq[size_t(i)] = float(double(_imp_freq[size_t(i)]) * scale);
	}
}

// Keeps the newest samples of the stream as the new history; older ones that
// were never kept count as silence.
void ConvolverFFT::keep_history(long old_overlap)
{
	float* buf = _input_buf.data();
	if (_overlap <= old_overlap)
	{
		std::copy(buf + old_overlap - _overlap, buf + old_overlap, buf);
	}
	else
	{
		const long gap = _overlap - old_overlap;
		std::copy_backward(buf, buf + old_overlap, buf + _overlap);
		std::fill(buf, buf + gap, 0.0f);
	}
	std::fill(buf + _overlap, buf + _fft_len, 0.0f);
}

float* ConvolverFFT::get_input_buffer() const
{
	return (_fft_len > 0) ? _input_buf.data() + _overlap : nullptr;
}

float const* ConvolverFFT::get_output_buffer() const
{
	return (_fft_len > 0) ? _output_buf.data() + _overlap : nullptr;
}

void ConvolverFFT::process()
{
	if (_fft_len > 0)
	{
		filter_block();
		_fft_sptr->do_ifft(_work_buf.data(), _output_buf.data());
	}
}

void ConvolverFFT::process_odd()
{
	if (_fft_len > 0)
	{
		filter_block();
		if (_overlap == _block_len)
		{
			_fft_sptr->do_ifft_upper_odd(_work_buf.data(), _output_buf.data());
		}
		else
		{
			_fft_sptr->do_ifft(_work_buf.data(), _output_buf.data());
		}
	}
}

// Spectrum of the block times the impulse's, in the work buffer; moves the
// newest input to the history.
void ConvolverFFT::filter_block()
{
	float* in_ptr = _input_buf.data();
	float* work_ptr = _work_buf.data();
	_fft_sptr->do_fft(work_ptr, in_ptr);

	std::copy(in_ptr + _block_len, in_ptr + _fft_len, in_ptr);

	float const* imp_ptr = _imp_freq.data();
	const long half = _fft_len >> 1;
	work_ptr[0] *= imp_ptr[0];
	work_ptr[half] *= imp_ptr[half];
	for (long k = 1; k < half; ++k)
	{
		const float a = work_ptr[k];
		const float b = work_ptr[half + k];
		const float c = imp_ptr[k];
		const float d = imp_ptr[half + k];
		work_ptr[k] = a * c - b * d;
		work_ptr[half + k] = a * d + b * c;
	}
}

void ConvolverFFT::clear_buffers()
{
	if (_fft_len > 0)
	{
		std::fill(_input_buf.data(), _input_buf.data() + _fft_len, 0.0f);
	}
}

}  // namespace dsp
