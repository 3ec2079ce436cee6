#pragma once

#include "synth/engine/OscWrapperInterface.h"

#include "dsp/Interpolator.h"
#include "dsp/OscSample.h"
#include "dsp/OscSampleSyncFade.h"

// Soft sync: two read heads, a new one started at the sync position at every
// master period and crossfaded in over that period.
class OscWrapperFade : public OscWrapperInterface
{
public:
	typedef dsp::OscSample<SampleData, dsp::Interpolator::CubicHermite, int> OscSlave;
	typedef dsp::OscSampleSyncFade<OscSlave> Osc;

	Osc const& use_osc() const { return _osc; }
	// See OscSampleSyncFade::set_fade_ref_base_pitch.
	void set_fade_ref_base_pitch(int pitch) { _osc.set_fade_ref_base_pitch(pitch); }

	// get_slave_pos, set_slave_pos and process_block without the virtual
	// calls, for the owner that knows this is the way it plays.
	basic::FixedPoint get_slave_pos_direct() const { return _osc.get_pos(); }
	void set_slave_pos_direct(basic::FixedPoint pos) { _osc.set_pos(pos); }
	void set_sync_pos_direct(basic::FixedPoint pos) { _osc.set_sync_pos(pos); }
	[[gnu::always_inline]] void process_block_direct(int* out_ptr, long nbr_spl)
	{
		_osc.wrap_osc_pos();
		_osc.process_block_inline(out_ptr, nbr_spl);
	}
	// The same after the owner's check of the slave position: see
	// OscSampleSyncFade::process_block_kept.
	template <class W>
	[[gnu::always_inline]] void process_block_kept(int* out_ptr, long nbr_spl, int64_t len, W wrap)
	{
		_osc.process_block_kept(out_ptr, nbr_spl, len, wrap);
	}

private:
	void do_set_sample_data(SampleData const& data) override { _osc.set_sample_data(data); }
	void do_set_base_pitch(int pitch) override { _osc.set_master_base_pitch(pitch); }
	void do_set_master_pitch(int pitch) override { _osc.set_master_pitch(pitch); }
	void do_set_slave_pitch(int pitch) override { _osc.set_pitch(pitch); }
	void do_set_sync_pos(basic::FixedPoint const& pos) override { _osc.set_sync_pos(pos); }
	void do_set_sync_speed(basic::FixedPoint const& speed) override { _osc.set_sync_speed(speed); }
	void do_get_slave_pos(basic::FixedPoint& pos) const override { pos = _osc.get_pos(); }
	void do_set_slave_pos(basic::FixedPoint const& pos) override { _osc.set_pos(pos); }
	void do_clear_buffers() override { _osc.clear_buffers(); }
	// The owner wraps only the current head; a long master period would carry
	// the fading one past the guards.
	void do_process_block(int* out_ptr, long nbr_spl) override { process_block_direct(out_ptr, nbr_spl); }
	void do_trig(basic::FixedPoint const&) override {}

	Osc _osc;
};
