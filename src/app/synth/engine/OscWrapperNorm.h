/*
 * Forwards the common oscillator interface to one sample oscillator, whose read position is the
 * state that moves during playback.
 */
#pragma once

#include "synth/engine/OscWrapperInterface.h"

#include "dsp/Interpolator.h"
#include "dsp/OscSample.h"

// Plain playback at the slave pitch: no sync, so the master pitch, the sync
// settings and buffer clearing do nothing.
class OscWrapperNorm : public OscWrapperInterface
{
public:
	typedef dsp::OscSample<SampleData, dsp::Interpolator::CubicHermite, int> Osc;

	Osc const& use_osc() const { return _osc; }

private:
	void do_set_sample_data(SampleData const& data) override { _osc.set_sample_data(data); }
	void do_set_base_pitch(int) override {}
	void do_set_master_pitch(int) override {}
	void do_set_slave_pitch(int pitch) override { _osc.set_pitch(pitch); }
	void do_set_sync_pos(basic::FixedPoint const&) override {}
	void do_set_sync_speed(basic::FixedPoint const&) override {}
	void do_get_slave_pos(basic::FixedPoint& pos) const override { pos = _osc.get_pos(); }
	void do_set_slave_pos(basic::FixedPoint const& pos) override { _osc.set_pos(pos); }
	void do_clear_buffers() override {}
	void do_process_block(int* out_ptr, long nbr_spl) override { _osc.process_block(out_ptr, nbr_spl); }
	// A trigger is only a jump of the read position, the same as do_set_slave_pos: the pitch and
	// the sample set before it stay in force.
	void do_trig(basic::FixedPoint const& pos) override { _osc.set_pos(pos); }

	Osc _osc;
};
