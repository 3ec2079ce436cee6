#pragma once

#include <cstdint>

namespace dsp
{

// View on the mip levels of one loaded sample channel. Level k has _len_arr[k]
// samples starting at _table_arr[k], readable from index -UNROLL_PRE to
// _len_arr[k] + UNROLL_POST - 1. Plain value: oscillators keep their own copy;
// the owner of the storage keeps it alive while they play.
template <class P>
class SampleData
{
public:
	typedef P TplPar;
	typedef typename P::DataType DataType;

	static constexpr int NBR_TABLES = P::NBR_TABLES;
	static constexpr long UNROLL_PRE = P::UNROLL_PRE;
	static constexpr long UNROLL_POST = P::UNROLL_POST;

	DataType* _table_arr[NBR_TABLES] = {};
	int64_t _len_arr[NBR_TABLES] = {};
};

}  // namespace dsp
