#pragma once

#include "dsp/WindowMaker.h"

#include <algorithm>
#include <cmath>

namespace dsp
{

template <class SD>
SampleMipMapper<SD>::SampleMipMapper()
{
	make_filter();
	_block_len = _stage_arr[0]._conv.get_block_len();
}

// Windowed-sinc half-band filter, cut-off at a quarter of the rate, centre tap
// 0.5: the taps at even distances from the centre vanish and the DC gain is ~1.
template <class SD>
void SampleMipMapper<SD>::make_filter()
{
	const double pi = 3.141592653589793;
	float sinc[IMPULSE_LEN];
	sinc[IMPULSE_HALF] = 1.0f;
	for (long k = 1; k <= IMPULSE_HALF; ++k)
	{
		const double a = pi * double(k) * 0.5;
		const float v = float(std::sin(a) / a);
		sinc[IMPULSE_HALF - k] = v;
		sinc[IMPULSE_HALF + k] = v;
	}

	float win[IMPULSE_LEN];
	WindowMaker(WindowMaker::BLACKMAN).process_block(win, IMPULSE_LEN);

	float imp[IMPULSE_LEN];
	for (long i = 0; i < IMPULSE_LEN; ++i)
	{
		imp[i] = sinc[i] * (win[i] * 0.5f);
	}
	for (auto& stage : _stage_arr)
	{
		stage._conv.set_impulse(IMPULSE_LEN, imp);
	}
}

// Level-0 start sits far enough before -UNROLL_PRE that even the last level
// starts before its first stored sample once the filter delays are taken away.
template <class SD>
long SampleMipMapper<SD>::get_start_pos(int level)
{
	const long blk = IMPULSE_LEN - 1;
	long pos = -(UNROLL_PRE + IMPULSE_HALF) * blk;
	for (int k = 0; k < level; ++k)
	{
		pos = (pos - IMPULSE_HALF) >> 1;  // floor of the halving
	}
	return pos;
}

template <class SD>
int64_t SampleMipMapper<SD>::prepare_buffers()
{
	for (int k = 0; k < NBR_TABLES; ++k)
	{
		Stage& stage = _stage_arr[k];
		stage._pos = get_start_pos(k);
		stage._count = 0;
		stage._conv.clear_buffers();
		stage._store_beg = -UNROLL_PRE;
		stage._store_end = _data_ptr->_len_arr[k] + UNROLL_POST;
	}
	return (_data_ptr->_len_arr[NBR_TABLES - 1] + UNROLL_POST + IMPULSE_HALF) * _block_len;
}

template <class SD>
void SampleMipMapper<SD>::store_data_into_tables(int level)
{
	Stage& stage = _stage_arr[level];
	const int64_t a = std::max(stage._pos, stage._store_beg);
	const int64_t b = std::min(stage._pos + stage._count, stage._store_end);
	if (b - a >= 1)
	{
		_provider_ptr->store_block(
			_data_ptr->_table_arr[level] + a,
			stage._conv.get_input_buffer() + (a - stage._pos),
			long(b - a)
		);
	}
}

template <class SD>
void SampleMipMapper<SD>::flush(int level)
{
	Stage& stage = _stage_arr[level];
	store_data_into_tables(level);
	stage._pos += stage._count;
	stage._count = 0;
}

template <class SD>
int SampleMipMapper<SD>::build_mipmaps(SD& data, SampleProviderInterface& provider)
{
	_data_ptr = &data;
	_provider_ptr = &provider;
	const int64_t end = prepare_buffers();
	const int64_t half_blk = _block_len >> 1;

	int ret = provider.restart(long(_stage_arr[0]._pos));
	while (ret == 0 && _stage_arr[0]._pos < end)
	{
		ret = provider.get_block(_stage_arr[0]._conv.get_input_buffer(), long(_block_len));
		if (ret != 0)
		{
			break;
		}
		_stage_arr[0]._count = _block_len;
		const bool last_flag = (_stage_arr[0]._pos + _block_len >= end);

		// Each full stage feeds its odd filtered outputs to the next level.
		for (int k = 0; k < NBR_TABLES - 1; ++k)
		{
			Stage& stage = _stage_arr[k];
			if (stage._count < _block_len && ! last_flag)
			{
				break;
			}
			flush(k);
			stage._conv.process_odd();
			float const* src = stage._conv.get_output_buffer();
			Stage& next = _stage_arr[k + 1];
			float* dst = next._conv.get_input_buffer() + next._count;
			for (int64_t i = 0; i < half_blk; ++i)
			{
				dst[i] = src[i * 2 + 1];
			}
			next._count += half_blk;
		}

		Stage& top = _stage_arr[NBR_TABLES - 1];
		if (top._count >= _block_len || last_flag)
		{
			flush(NBR_TABLES - 1);
		}
	}

	provider.stop();
	_data_ptr = nullptr;
	_provider_ptr = nullptr;
	return ret;
}

}  // namespace dsp
