#pragma once

#include "basic/FixedPoint.h"
#include "dsp/Interpolator.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

#include <cstdint>
#include <type_traits>

namespace dsp
{

// Plays mip-mapped sample data (SD) at any pitch. The pitch, in 1/65536 octave,
// picks the level so that the read step stays between 1 and 2 samples from the
// sample's own rate up to 8 octaves above it; the level's band limit keeps the
// aliasing down, so no per-sample filtering is needed. Integer only: three
// chained multiplications per sample, no branch. Output: 32-bit on the 16-bit
// scale. The owner keeps the position inside the readable range of the level
// (guards included) and handles looping.
template <class SD, class IF, class OT>
class OscSample
{
public:
	typedef SD SampleData;
	typedef typename SD::DataType DataType;
	typedef OT OutType;

	static constexpr int NBR_TABLES = SD::NBR_TABLES;
	// The AVX2 kernels of Interpolator::CubicHermite read such heads.
	static constexpr bool AVX2_KERNEL_FLAG = std::is_same_v<IF, Interpolator::CubicHermite>
		&& std::is_same_v<OT, int32_t> && std::is_same_v<DataType, int16_t>;

	OscSample() = default;

	// The level's table is taken from the new view at the next set_pitch().
	void set_sample_data(SD const& data) { _sample_data = data; }
	SD const& use_sample_data() const { return _sample_data; }

	// Takes effect at the next set_pitch().
	void set_base_pitch(int32_t pitch) { _base_pitch = pitch; }
	int32_t get_base_pitch() const { return _base_pitch; }
	void set_pitch(int32_t pitch);
	int32_t get_pitch() const { return _pitch; }

	// Position in level-0 samples.
	basic::FixedPoint get_pos() const { return _pos << _level; }
	void set_pos(basic::FixedPoint pos) { _pos = pos >> _level; }

	// Without a sample the output is silence (process_block) or unchanged (mix).
	void process_block(OT* out_ptr, long nbr_spl);
	void process_block_mix(OT* out_ptr, long nbr_spl);
	// This head fading in and other fading out, gains in Q14 moving by g_step
	// per sample, in one pass: as process_block on each and the sum of
	// int32((g * v) >> 14) per head. Answers false, changing nothing, where
	// the pass does not fit (no sample, or no kernel for it): the caller
	// crossfades the two blocks instead.
	[[gnu::always_inline]] inline bool process_block_fade(OscSample& other, OT* out_ptr, long nbr_spl, int32_t g_in, int32_t g_out, int32_t g_step);

	// For the owners that drive the head themselves: position and step in
	// samples of the current level, and the interpolated value at a position.
	int get_level() const { return _level; }
	int64_t get_level_len() const { return _sample_data._len_arr[_level]; }
	basic::FixedPoint get_step() const { return _step; }
	DataType const* get_table() const { return _table_ptr; }
	basic::FixedPoint get_pos_cur_level() const { return _pos; }
	void set_pos_cur_level(basic::FixedPoint pos) { _pos = pos; }
	OT interpolate(basic::FixedPoint pos_cur_level) const;

	// 2^(f / 65536) x 2^31 for a 16-bit octave fraction f, degree-4 polynomial
	// in 0.32 fixed point; within a relative 8e-5.
	static uint32_t exp2_fix(uint32_t frac);

private:
	template <bool MIX_FLAG>
	void render(OT* out_ptr, long nbr_spl);
	void skip(long nbr_spl);

	// What a block reads first: the levels' view only on a new pitch.
	DataType const* _table_ptr = nullptr;
	basic::FixedPoint _pos;
	basic::FixedPoint _step { 1, 0 };
	int32_t _level = 0;
	int32_t _base_pitch = 0;
	int32_t _pitch = 0;
	SD _sample_data;
};

}  // namespace dsp

#include "dsp/OscSample.hpp"

namespace dsp
{

// The library's own instance, compiled once in OscSample.cpp.
extern template class OscSample<SampleData<SampleDataTplPar<8, short, 529l, 531l> >, Interpolator::CubicHermite, int>;

}  // namespace dsp
