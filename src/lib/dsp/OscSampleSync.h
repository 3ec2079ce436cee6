#pragma once

#include "basic/FixedPoint.h"
#include "dsp/Interpolator.h"
#include "dsp/OscSample.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/WavetablePolyphaseData.h"

#include <cstdint>

namespace dsp
{

// Hard sync on a sample: an implicit master oscillator restarts the read head
// (OS, the slave) at the sync position once per master period, and the sync
// position travels through the sample at the sync speed. Each restart jump is
// smoothed by adding a band-limited step residual (NT taps, 2^PHB sub-sample
// phases, Q14) scaled by the size of the jump; the output is delayed by NT / 2
// samples so that the correction starts before the jump. Integer per sample;
// NT multiply-adds per restart. Preconditions kept by the owner: master pitch
// at most two octaves above the master base pitch; sync position inside the
// sample.
template <class OS, int NT, int PHB>
class OscSampleSync
{
public:
	typedef typename OS::SampleData SampleData;
	typedef WavetablePolyphaseData<NT, PHB, short> StepTable;

	static constexpr int DELAY = NT / 2;
	static constexpr int RING_HALF = 64;
	static constexpr int RING_LEN = RING_HALF * 2;

	static_assert(NT <= RING_HALF - DELAY, "correction taps must fit in the ring");

	OscSampleSync();

	void set_sample_data(SampleData const& data) { _osc.set_sample_data(data); }
	void set_base_pitch(int32_t pitch) { _osc.set_base_pitch(pitch); }
	void set_pitch(int32_t pitch);
	basic::FixedPoint get_pos() const { return _osc.get_pos(); }
	void set_pos(basic::FixedPoint pos) { _osc.set_pos(pos); }

	void set_master_base_pitch(int32_t pitch) { _master_base_pitch = pitch; }
	void set_master_pitch(int32_t pitch);
	void update_master_pitch();
	void set_sync_pos(basic::FixedPoint pos);
	void set_sync_speed(basic::FixedPoint speed);
	void set_steptable(StepTable const& table) { _step_table_ptr = table.use_table(); }

	void clear_buffers();
	void process_block(int* out_ptr, long nbr_spl);

	OS const& use_osc() const { return _osc; }
	basic::FixedPoint get_master_period() const { return _master_period; }
	basic::FixedPoint get_countdown() const { return _countdown; }
	basic::FixedPoint get_sync_pos() const { return _sync_pos_l0; }

	// Master period in output samples: 2^((base - pitch) / 65536 + 1).
	static basic::FixedPoint compute_period(int32_t master_base_pitch, int32_t master_pitch);

private:
	void render_run(int* out_ptr, long run);
	void restart();

	// What every block reads side by side, the head's own next to them; the
	// ring last.
	int64_t _ring_index = 0;
	basic::FixedPoint _countdown = basic::FixedPoint::from_raw(1);
	basic::FixedPoint _master_period;
	basic::FixedPoint _slave_step;
	basic::FixedPoint _sync_pos_cur;
	basic::FixedPoint _sync_speed_cur;
	basic::FixedPoint _sync_pos_l0;
	basic::FixedPoint _sync_speed_l0;
	short const* _step_table_ptr = nullptr;
	int32_t _master_base_pitch = 0;
	int32_t _master_pitch = 0;
	OS _osc;
	int32_t _ring[RING_LEN] = {};
};

}  // namespace dsp

#include "dsp/OscSampleSync.hpp"

namespace dsp
{

// The library's own instance, compiled once in OscSampleSync.cpp.
extern template class OscSampleSync<OscSample<SampleData<SampleDataTplPar<8, short, 529l, 531l> >, Interpolator::CubicHermite, int>, 16, 8>;

}  // namespace dsp
