#pragma once

#include "synth/engine/OscWrapperInterface.h"

#include <cmath>
#include <vector>

namespace plx_test
{

// A looped waveform as the sample loader lays it out: 8 mip levels, each half
// the length of the one before (plain decimation is enough for tests), with
// the guard samples on both sides filled as the loop continues.
class LoopSample
{
public:
	typedef OscWrapperInterface::SampleData SampleData;

	// fnc(phase 0..1) gives a value in -1..1, stored at 16-bit full scale.
	template <class F>
	LoopSample(long len, F fnc, float sample_freq = 44100)
	:	_sample_freq(sample_freq)
	{
		for (int level = 0; level < SampleData::NBR_TABLES; ++level)
		{
			const long n = std::max(len >> level, 1L);
			std::vector<short>& table = _table_arr[level];
			table.resize(n + SampleData::UNROLL_PRE + SampleData::UNROLL_POST);
			for (long k = -SampleData::UNROLL_PRE; k < n + SampleData::UNROLL_POST; ++k)
			{
				const long i = ((k % n) + n) % n;
				const double v = fnc(double(i) / double(n));
				table[k + SampleData::UNROLL_PRE] = short(std::lround(v * 32767));
			}
			_data._table_arr[level] = table.data() + SampleData::UNROLL_PRE;
			_data._len_arr[level] = n;
		}
	}

	SampleData const& use_sample_data() const { return _data; }
	float get_sample_freq() const { return _sample_freq; }

private:
	std::vector<short> _table_arr[SampleData::NBR_TABLES];
	SampleData _data;
	float _sample_freq;
};

}  // namespace plx_test
