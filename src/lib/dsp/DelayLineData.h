#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace dsp
{

// Storage of a delay line: a power-of-two ring, so indices wrap with a mask,
// between a leading and a trailing guard. The trailing guard holds copies of
// the ring's first samples, so an interpolator can read its taps without
// wrapping. Sizing allocates: do it outside the audio path.
template <class T, class A = std::allocator<T>>
class DelayLineData
{
public:
	explicit DelayLineData(const A& alloc = A());

	void set_sample_freq(float fs) { _sample_freq = fs; }
	float get_sample_freq() const { return _sample_freq; }
	void set_max_time(float t) { _max_time = t; }
	float get_max_time() const { return _max_time; }

	// Ring of at least max_time * fs + _nbr_extra - 1 samples. Existing samples
	// stay where they fit; the owner clears and copies the guard afterwards.
	void update_buffer_size();

	// Whole buffer, guards included, to 0.
	void clear_buffers();
	// First _nbr_guard_end ring samples to just after the ring.
	void copy_guard();

	T* use_buffer() { return _buf_ptr; }
	const T* use_buffer() const { return _buf_ptr; }
	int64_t get_len() const { return _len; }
	int64_t get_mask() const { return _mask; }
	int64_t get_buf_size() const { return int64_t(_buf.size()); }

private:
	std::vector<T, A> _buf;
	T* _buf_ptr = nullptr;
	float _sample_freq = 0;
	float _max_time = 0;
	int64_t _nbr_guard_beg = 0;
	int64_t _nbr_guard_end = 3;
	int64_t _nbr_extra = 3;
	int64_t _len = 0;
	int64_t _mask = 0;
};

template <class T, class A>
DelayLineData<T, A>::DelayLineData(const A& alloc)
:	_buf(alloc)
{
}

template <class T, class A>
void DelayLineData<T, A>::update_buffer_size()
{
	if (! (_max_time > 0 && _sample_freq > 0))
	{
		return;
	}
	const int32_t n = int32_t(std::ceil(_max_time * _sample_freq)) + int32_t(_nbr_extra) - 1;
	int64_t len = 1;
	while (len <= n)
	{
		len <<= 1;
	}
	_len = len;
	const size_t total = size_t(_len + _nbr_guard_beg + _nbr_guard_end);
	if (_buf.size() != total)
	{
		_buf.resize(total, T(0));
	}
	_buf_ptr = _buf.data() + _nbr_guard_beg;
	_mask = _len - 1;
}

template <class T, class A>
void DelayLineData<T, A>::clear_buffers()
{
	std::fill(_buf.begin(), _buf.end(), T(0));
}

template <class T, class A>
void DelayLineData<T, A>::copy_guard()
{
	if (_buf_ptr == nullptr)
	{
		return;
	}
	for (int64_t i = 0; i < _nbr_guard_end; ++i)
	{
		_buf_ptr[_len + i] = _buf_ptr[i & _mask];
	}
}

}  // namespace dsp
