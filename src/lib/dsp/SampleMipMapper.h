#pragma once

#include "dsp/ConvolverFFT.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

#include <cstdint>

namespace dsp
{

// Builds the mip levels of SD in one pass over a source stream: each level is the
// previous one low-passed at a quarter of its rate by a 129-tap half-band filter
// (FFT block convolution) and decimated by two. Every readable sample, guards
// included, is computed from the stream, so what the provider delivers outside
// the sample (the engine wraps it cyclically) lands in the guards.
// Runs on a loading thread, never on the audio thread.
template <class SD>
class SampleMipMapper
{
public:
	typedef typename SD::DataType DataType;

	static constexpr int NBR_TABLES = SD::NBR_TABLES;
	static constexpr long UNROLL_PRE = SD::UNROLL_PRE;
	static constexpr long UNROLL_POST = SD::UNROLL_POST;
	static constexpr long IMPULSE_LEN = 129;
	static constexpr long IMPULSE_HALF = IMPULSE_LEN / 2;

	// Source and 16-bit converter of a build.
	class SampleProviderInterface
	{
	public:
		// pos is a level-0 index, possibly negative. 0 or a negative error code.
		virtual int restart(long pos) = 0;
		// Next nbr_spl source samples. 0 or a negative error code.
		virtual int get_block(float* buf, long nbr_spl) = 0;
		virtual void store_block(DataType* dst, float const* src, long nbr_spl) = 0;
		// Called once at the end of every build, successful or not.
		virtual void stop() = 0;

	protected:
		~SampleProviderInterface() = default;
	};

	SampleMipMapper();
	~SampleMipMapper() = default;

	SampleMipMapper(SampleMipMapper const&) = delete;
	SampleMipMapper& operator=(SampleMipMapper const&) = delete;

	// data must have been placed for its length (SplLoadMonoData::init).
	// 0, or the first error of restart or get_block.
	int build_mipmaps(SD& data, SampleProviderInterface& provider);

	long get_block_len() const { return _block_len; }
	static long get_start_pos(int level);

private:
	class Stage
	{
	public:
		ConvolverFFT _conv;
		int64_t _pos = 0;
		int64_t _count = 0;
		int64_t _store_beg = 0;
		int64_t _store_end = 0;
	};

	void make_filter();
	int64_t prepare_buffers();
	void store_data_into_tables(int level);
	void flush(int level);

	SD* _data_ptr = nullptr;
	SampleProviderInterface* _provider_ptr = nullptr;
	Stage _stage_arr[NBR_TABLES];
	int64_t _block_len = 0;
};

}  // namespace dsp

#include "dsp/SampleMipMapper.hpp"

namespace dsp
{

// The library's own instance, compiled once in SampleMipMapper.cpp.
extern template class SampleMipMapper<SampleData<SampleDataTplPar<8, short, 529l, 531l> > >;

}  // namespace dsp
