#pragma once

#include <algorithm>
#include <cstdint>

namespace dsp
{

template <class SD>
SplLoadMonoData<SD>::SplLoadMonoData(long margin_before, long margin_after)
:	_margin_before(margin_before)
,	_margin_after(margin_after)
{
}

template <class SD>
void SplLoadMonoData<SD>::init(long len)
{
	_len = len;
	int64_t lvl_len = len;
	int64_t total = 0;
	for (int k = 0; k < NBR_TABLES; ++k)
	{
		_sample_data._len_arr[k] = lvl_len;
		total += lvl_len + UNROLL_TOTAL;
		lvl_len = (lvl_len + 1) >> 1;
	}

	const int64_t margins = _margin_before + _margin_after;
	// Short samples: one allocation, the levels one after the other.
	if (margins * 16 + 2048 >= total)
	{
		_buf_single.resize_for_overwrite(size_t(_margin_before + total + _margin_after));
		clear_margins(_buf_single, total);
		int64_t pos = _margin_before + UNROLL_PRE;
		for (int k = 0; k < NBR_TABLES; ++k)
		{
			_sample_data._table_arr[k] = _buf_single.data() + pos;
			pos += _sample_data._len_arr[k] + UNROLL_TOTAL;
		}
	}
	else
	{
		for (int k = 0; k < NBR_TABLES; ++k)
		{
			const int64_t lvl_total = _sample_data._len_arr[k] + UNROLL_TOTAL;
			_buf_arr[k].resize_for_overwrite(size_t(lvl_total + margins));
			clear_margins(_buf_arr[k], lvl_total);
			_sample_data._table_arr[k] = _buf_arr[k].data() + _margin_before + UNROLL_PRE;
		}
	}
}

// The margins lie past every sample a voice reads: cleared, whatever strays
// into them plays silence.
template <class SD>
void SplLoadMonoData<SD>::clear_margins(basic::DynArray<DataType>& buf, int64_t readable)
{
	DataType* const ptr = buf.data();
	std::fill(ptr, ptr + _margin_before, DataType(0));
	std::fill(ptr + _margin_before + readable, ptr + buf.size(), DataType(0));
}

template <class SD>
bool SplLoadMonoData<SD>::is_single_buffer() const
{
	// Compared as addresses: the table may lie in another allocation.
	const auto beg = reinterpret_cast<uintptr_t>(_buf_single.data());
	const auto end = reinterpret_cast<uintptr_t>(_buf_single.data() + _buf_single.size());
	const auto tab = reinterpret_cast<uintptr_t>(_sample_data._table_arr[0]);
	return beg != 0 && tab >= beg && tab < end;
}

}  // namespace dsp
