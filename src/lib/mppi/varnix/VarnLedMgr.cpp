#include "mppi/varnix/VarnLedMgr.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mppi
{

template <int N>
float VarnLedMgr<N>::get_key_led_value(int key) const
{
	if (!is_key(key))
	{
		return 0.0f;
	}
	return use_arr(Role_CUR)[size_t(key)].load(std::memory_order_relaxed);
}

template <int N>
int VarnLedMgr<N>::init()
{
	_index_arr = { { 0, 1, 2 } };
	for (LedArray& arr : _led_arr)
	{
		clear_arr(arr);
	}
	// The buffer then presents key 0 as posted: the first active tick lights it.
	_key_buf.fill(0);
	_key_buf.write(0);
	return 0;
}

template <int N>
void VarnLedMgr<N>::morph_to(int key, float time)
{
	if (!is_active())
	{
		return;
	}
	LedArray& to_arr = use_arr(Role_TO);
	clear_arr(to_arr);
	if (is_key(key))
	{
		to_arr[size_t(key)].store(1.0f, std::memory_order_relaxed);
	}
	start_fade(time);
}

template <int N>
void VarnLedMgr<N>::morph_to(const LedValue* list, float time, int nbr)
{
	if (!is_active())
	{
		return;
	}
	LedArray& to_arr = use_arr(Role_TO);
	clear_arr(to_arr);
	for (int pos = 0; pos < nbr; ++pos)
	{
		const LedValue& led = list[pos];
		if (is_key(led._key))
		{
			to_arr[size_t(led._key)].store(led._val, std::memory_order_relaxed);
		}
	}
	start_fade(time);
}

template <int N>
void VarnLedMgr<N>::morph_back(float time)
{
	if (!is_active())
	{
		return;
	}
	std::swap(_index_arr[Role_FROM], _index_arr[Role_TO]);
	start_fade(time);
}

template <int N>
void VarnLedMgr<N>::reset(int key)
{
	stop();
	for (LedArray& arr : _led_arr)
	{
		clear_arr(arr);
	}
	if (key >= 0)
	{
		morph_to(key, 0.0f);
	}
}

template <int N>
void VarnLedMgr<N>::tick(int nbr_spl)
{
	if (!is_active())
	{
		return;
	}
	int key = 0;
	if (_key_buf.read(key))
	{
		reset(key);
	}
	if (_fade_pos >= _fade_len)
	{
		return;
	}
	_fade_pos += std::min(_fade_len - _fade_pos, std::max(nbr_spl, 0));
	const float t = float(_fade_pos) / float(_fade_len);
	LedArray const& from_arr = use_arr(Role_FROM);
	LedArray const& to_arr = use_arr(Role_TO);
	LedArray& cur_arr = use_arr(Role_CUR);
	const bool end_flag = (_fade_pos == _fade_len);
	for (size_t k = 0; k < size_t(N); ++k)
	{
		const float from = from_arr[k].load(std::memory_order_relaxed);
		const float to = to_arr[k].load(std::memory_order_relaxed);
		// The last step lands on the target, whatever the rounding.
		cur_arr[k].store(end_flag ? to : from + (to - from) * t, std::memory_order_relaxed);
	}
}

template <int N>
void VarnLedMgr<N>::clear_arr(LedArray& arr)
{
	for (std::atomic<float>& val : arr)
	{
		val.store(0.0f, std::memory_order_relaxed);
	}
}

// Fades start from what is shown.
template <int N>
void VarnLedMgr<N>::start_fade(float time)
{
	LedArray const& cur_arr = use_arr(Role_CUR);
	LedArray& from_arr = use_arr(Role_FROM);
	for (size_t k = 0; k < size_t(N); ++k)
	{
		from_arr[k].store(cur_arr[k].load(std::memory_order_relaxed), std::memory_order_relaxed);
	}
	// A negative, huge or undefined time must not give a length the tick
	// cannot reach or divide by.
	// The product in single precision: 0.1 s at 44100 Hz is 4410 samples.
	const double len = std::ceil(double(time * _sample_freq));
	const double max_len = 0x7FFFFFFF;
	_fade_len = (len >= 1.0) ? int(std::min(len, max_len)) : 1;
	_fade_pos = 0;
}

template class VarnLedMgr<12>;

}  // namespace mppi
