#pragma once

#include "basic/FixedPoint.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

// One way of playing an oscillator's sample. Pitches are in 1/65536 octave;
// positions, sync positions and speeds in samples of mip level 0. Output is
// on the 16-bit sample scale, as integers.
class OscWrapperInterface
{
public:
	typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > SampleData;

	virtual ~OscWrapperInterface() = default;

	void set_sample_data(SampleData const& data) { do_set_sample_data(data); }
	// The pitch of the internal Nyquist frequency, the reference of the master period.
	void set_base_pitch(int pitch) { do_set_base_pitch(pitch); }
	void set_master_pitch(int pitch) { do_set_master_pitch(pitch); }
	void set_slave_pitch(int pitch) { do_set_slave_pitch(pitch); }
	void set_sync_pos(basic::FixedPoint const& pos) { do_set_sync_pos(pos); }
	void set_sync_speed(basic::FixedPoint const& speed) { do_set_sync_speed(speed); }
	void get_slave_pos(basic::FixedPoint& pos) const { do_get_slave_pos(pos); }
	void set_slave_pos(basic::FixedPoint const& pos) { do_set_slave_pos(pos); }
	void clear_buffers() { do_clear_buffers(); }
	void process_block(int* out_ptr, long nbr_spl) { do_process_block(out_ptr, nbr_spl); }
	void trig(basic::FixedPoint const& pos) { do_trig(pos); }

private:
	virtual void do_set_sample_data(SampleData const& data) = 0;
	virtual void do_set_base_pitch(int pitch) = 0;
	virtual void do_set_master_pitch(int pitch) = 0;
	virtual void do_set_slave_pitch(int pitch) = 0;
	virtual void do_set_sync_pos(basic::FixedPoint const& pos) = 0;
	virtual void do_set_sync_speed(basic::FixedPoint const& speed) = 0;
	virtual void do_get_slave_pos(basic::FixedPoint& pos) const = 0;
	virtual void do_set_slave_pos(basic::FixedPoint const& pos) = 0;
	virtual void do_clear_buffers() = 0;
	virtual void do_process_block(int* out_ptr, long nbr_spl) = 0;
	virtual void do_trig(basic::FixedPoint const& pos) = 0;
};
