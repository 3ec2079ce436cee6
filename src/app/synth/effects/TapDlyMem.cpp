#include "synth/effects/TapDlyMem.h"

#include <algorithm>
#include <cmath>

void TapDlyMem::set_sample_freq(float fs)
{
	_sample_freq = fs;
	_vu.set_sample_freq(fs);
}

int64_t TapDlyMem::compute_buf_size(int64_t max_dly_spl)
{
	const int64_t n = std::max(max_dly_spl + 255, MIN_SPL);
	int64_t size = 1;
	while (size <= n)
	{
		size <<= 1;
	}
	return size;
}

// The run doubles at each copy: a few long copies rather than one a repeat.
void TapDlyMem::flush_repeats()
{
	float* base = buf_data() + _last_pos;
	const int64_t total = _last_len + _repeat_spl;
	int64_t done = _last_len;
	while (done < total)
	{
		const int64_t n = std::min(done, total - done);
		std::copy(base, base + n, base + done);
		done += n;
	}
	_last_pos += _repeat_spl;
	_chain_spl += _repeat_spl;
	_repeat_spl = 0;
}

// Past the most repeats counted, they are written out and counting goes on;
// at the ring's end the block is written at its start, as a write would.
// Once the block has filled the whole ring in one phase (a length that
// divides the ring's), the ring already holds whatever repeats would write.
bool TapDlyMem::repeat_further(long len)
{
	if (_last_pos < 0 || len <= 0)
	{
		return false;
	}
	const int64_t pos = (_write_pos + _pending_spl) & _buf_mask;
	const int64_t run_end = _last_pos + _last_len + _repeat_spl;
	const bool wrap_flag = (run_end == _buf_size && pos == 0);
	if (wrap_flag ? _buf_size < 2 * len : (run_end != pos || run_end + len > _buf_size))
	{
		return false;
	}
	flush_repeats();
	if (wrap_flag)
	{
		const float* src = buf_data() + _last_pos;
		std::copy(src, src + len, buf_data());
		_last_pos = 0;
		_chain_spl += len;
	}
	else
	{
		_repeat_spl = len;
	}
	_pending_spl += len;
	_steady_flag = (_chain_spl >= _buf_size && _buf_size % len == 0);
	if (_steady_flag)
	{
		flush_repeats();
	}
	return true;
}

void TapDlyMem::forget_last()
{
	_last_pos = -1;
	_last_len = 0;
	_repeat_spl = 0;
	_chain_spl = 0;
	_steady_flag = false;
	_run = 0;
	_run_spl = 0;
}

void TapDlyMem::release()
{
	forget_last();
	_buf.release();
	_zero_flag = true;
	_buf_size = 0;
	_buf_mask = 0;
	_write_pos = 0;
	_pending_spl = 0;
}

int TapDlyMem::update_buf_size()
{
	if (_repeat_spl > 0)
	{
		flush_repeats();
	}
	forget_last();
	const double spl = std::ceil(double(_sample_freq) * double(_max_dly_time));
	if (! (spl >= 0 && spl < double(MAX_BUF_SIZE)))
	{
		release();
		_max_dly_spl = 0;
		return -1;
	}
	_max_dly_spl = int64_t(spl);
	const int64_t size = compute_buf_size(_max_dly_spl);
	if (size > MAX_BUF_SIZE)
	{
		release();
		return -1;
	}
	const size_t nbr_bytes = size_t(size) * sizeof(float);
	if (nbr_bytes != _buf.size())
	{
		if (_buf.allocate(nbr_bytes) != 0)
		{
			release();
			return -1;
		}
		_zero_flag = true;
	}
	_buf_size = size;
	_buf_mask = size - 1;
	if (_write_pos >= size)
	{
		_write_pos = 0;
		_pending_spl = 0;
	}
	return 0;
}

// Without a rate the ring would only be sized to be sized again when the
// rate comes, and each of its pages is faulted in when taken.
int TapDlyMem::init()
{
	_vu.set_analysis_time(250);
	return (_sample_freq > 0) ? update_buf_size() : 0;
}

void TapDlyMem::clear_buffers()
{
	forget_last();
	if (! _zero_flag)
	{
		std::fill(buf_data(), buf_data() + _buf_size, 0.0f);
		_zero_flag = true;
	}
	_write_pos = 0;
	_pending_spl = 0;
	_vu.clear_buffers();
}
