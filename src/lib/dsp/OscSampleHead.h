#pragma once

#include "basic/FixedPoint.h"
#include "dsp/Interpolator.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

#include <cstdint>
#include <type_traits>

namespace dsp
{

// The read head of OscSample (SD, IF, OT as there) without the levels' view,
// which set_pitch is given: its level, that level's table, its position and
// its step, 32 bytes. Two heads that play one sample share one view, and both
// then fit on one cache line.
template <class SD, class IF, class OT>
class OscSampleHead
{
public:
	typedef SD SampleData;
	typedef typename SD::DataType DataType;
	typedef OT OutType;

	static constexpr int NBR_TABLES = SD::NBR_TABLES;
	// The AVX2 kernels of Interpolator::CubicHermite read such heads.
	static constexpr bool AVX2_KERNEL_FLAG = std::is_same_v<IF, Interpolator::CubicHermite>
		&& std::is_same_v<OT, int32_t> && std::is_same_v<DataType, int16_t>;

	// Level, table and step of pitch over base_pitch, taken from data; the
	// position stays on the same point of the sound.
	void set_pitch(int32_t pitch, int32_t base_pitch, SD const& data);

	// Position in level-0 samples.
	basic::FixedPoint get_pos() const { return _pos << _level; }
	void set_pos(basic::FixedPoint pos) { _pos = pos >> _level; }

	// Without a table the output is silence (process_block) or unchanged (mix).
	void process_block(OT* out_ptr, long nbr_spl);
	void process_block_mix(OT* out_ptr, long nbr_spl);
	// This head fading in and other fading out, gains in Q14 moving by g_step
	// per sample, in one pass: as process_block on each and the sum of
	// int32((g * v) >> 14) per head. Answers false, changing nothing, where
	// the pass does not fit (no table, or no kernel for it): the caller
	// crossfades the two blocks instead.
	[[gnu::always_inline]] inline bool process_block_fade(OscSampleHead& other, OT* out_ptr, long nbr_spl, int32_t g_in, int32_t g_out, int32_t g_step);

	// Position and step in samples of the current level, and the interpolated
	// value at a position.
	int get_level() const { return _level; }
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

	DataType const* _table_ptr = nullptr;
	basic::FixedPoint _pos;
	basic::FixedPoint _step { 1, 0 };
	int32_t _level = 0;
};

}  // namespace dsp

#include "dsp/OscSampleHead.hpp"

namespace dsp
{

// The library's own instance, compiled once in OscSampleHead.cpp.
extern template class OscSampleHead<SampleData<SampleDataTplPar<8, short, 529l, 531l> >, Interpolator::CubicHermite, int>;

}  // namespace dsp
