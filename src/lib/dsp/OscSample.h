#pragma once

#include "basic/FixedPoint.h"
#include "dsp/Interpolator.h"
#include "dsp/OscSampleHead.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

#include <cstdint>

namespace dsp
{

// Plays mip-mapped sample data (SD) at any pitch. The pitch, in 1/65536 octave,
// picks the level so that the read step stays between 1 and 2 samples from the
// sample's own rate up to 8 octaves above it; the level's band limit keeps the
// aliasing down, so no per-sample filtering is needed. Integer only: three
// chained multiplications per sample, no branch. Output: 32-bit on the 16-bit
// scale. The owner keeps the position inside the readable range of the level
// (guards included) and handles looping. A read head (OscSampleHead) and its
// own copy of the levels' view.
template <class SD, class IF, class OT>
class OscSample
{
public:
	typedef SD SampleData;
	typedef typename SD::DataType DataType;
	typedef OT OutType;
	typedef OscSampleHead<SD, IF, OT> Head;

	static constexpr int NBR_TABLES = SD::NBR_TABLES;
	static constexpr bool AVX2_KERNEL_FLAG = Head::AVX2_KERNEL_FLAG;

	OscSample() = default;

	// The level's table is taken from the new view at the next set_pitch().
	void set_sample_data(SD const& data) { _sample_data = data; }
	SD const& use_sample_data() const { return _sample_data; }

	// Takes effect at the next set_pitch().
	void set_base_pitch(int32_t pitch) { _base_pitch = pitch; }
	int32_t get_base_pitch() const { return _base_pitch; }
	void set_pitch(int32_t pitch)
	{
		_pitch = pitch;
		_head.set_pitch(pitch, _base_pitch, _sample_data);
	}
	int32_t get_pitch() const { return _pitch; }

	// Position in level-0 samples.
	basic::FixedPoint get_pos() const { return _head.get_pos(); }
	void set_pos(basic::FixedPoint pos) { _head.set_pos(pos); }

	// Without a sample the output is silence (process_block) or unchanged (mix).
	void process_block(OT* out_ptr, long nbr_spl) { _head.process_block(out_ptr, nbr_spl); }
	void process_block_mix(OT* out_ptr, long nbr_spl) { _head.process_block_mix(out_ptr, nbr_spl); }

	// For the owners that drive the head themselves: position and step in
	// samples of the current level, and the interpolated value at a position.
	int get_level() const { return _head.get_level(); }
	int64_t get_level_len() const { return _sample_data._len_arr[_head.get_level()]; }
	basic::FixedPoint get_step() const { return _head.get_step(); }
	DataType const* get_table() const { return _head.get_table(); }
	basic::FixedPoint get_pos_cur_level() const { return _head.get_pos_cur_level(); }
	void set_pos_cur_level(basic::FixedPoint pos) { _head.set_pos_cur_level(pos); }
	OT interpolate(basic::FixedPoint pos_cur_level) const { return _head.interpolate(pos_cur_level); }

	static uint32_t exp2_fix(uint32_t frac) { return Head::exp2_fix(frac); }

private:
	// What a block reads first: the levels' view only on a new pitch.
	Head _head;
	int32_t _base_pitch = 0;
	int32_t _pitch = 0;
	SD _sample_data;
};

// The library's own instance, compiled once in OscSample.cpp.
extern template class OscSample<SampleData<SampleDataTplPar<8, short, 529l, 531l> >, Interpolator::CubicHermite, int>;

}  // namespace dsp
