#pragma once

#include "basic/DynArray.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

#include <cstdint>

namespace dsp
{

// Storage of one loaded channel as the mip levels of SD. Short samples keep all
// levels in one allocation, long ones one allocation per level; both kinds
// reserve margins before and after. init() places the levels and leaves their
// readable samples (guards included) unset: the mip-map builder or the reader
// of shipped levels writes every one of them, and a load that fails to is not
// played. The margins are cleared.
template <class SD>
class SplLoadMonoData
{
public:
	typedef SD SampleData;
	typedef typename SD::DataType DataType;

	static constexpr int NBR_TABLES = SD::NBR_TABLES;
	static constexpr long UNROLL_PRE = SD::UNROLL_PRE;
	static constexpr long UNROLL_POST = SD::UNROLL_POST;
	static constexpr long UNROLL_TOTAL = UNROLL_PRE + UNROLL_POST;

	SplLoadMonoData(long margin_before, long margin_after);
	virtual ~SplLoadMonoData() = default;

	SplLoadMonoData(SplLoadMonoData const&) = delete;
	SplLoadMonoData& operator=(SplLoadMonoData const&) = delete;

	// len >= 0. Throws std::bad_alloc when the storage cannot be allocated.
	void init(long len);

	long get_len() const { return _len; }
	SD& use_sample_data() { return _sample_data; }
	SD const& use_sample_data() const { return _sample_data; }

	// Which storage the levels use (for the owner's diagnostics).
	bool is_single_buffer() const;
	DataType const* get_buffer(int level) const { return _buf_arr[level].data(); }
	long get_buffer_len(int level) const { return long(_buf_arr[level].size()); }
	DataType const* get_single_buffer() const { return _buf_single.data(); }
	long get_single_buffer_len() const { return long(_buf_single.size()); }

private:
	// Clears what lies outside the readable span of one allocation.
	void clear_margins(basic::DynArray<DataType>& buf, int64_t readable);

	int64_t _margin_before;
	int64_t _margin_after;
	int64_t _len = 0;
	SD _sample_data;
	basic::DynArray<DataType> _buf_arr[NBR_TABLES];
	basic::DynArray<DataType> _buf_single;
};

}  // namespace dsp

#include "dsp/SplLoadMonoData.hpp"

namespace dsp
{

// The library's own instance, compiled once in SampleMipMapper.cpp.
extern template class SplLoadMonoData<SampleData<SampleDataTplPar<8, short, 529l, 531l> > >;

}  // namespace dsp
