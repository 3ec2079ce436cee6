#pragma once

#include "synth/effects/ScratchBufArray.h"

#include "dsp/BiquadS.h"
#include "dsp/OnePole.h"

class NoiseMgrInterface;

// A voice's noise: the block's shared white noise through a tilt filter per
// channel, added with a balance into the voice's two oscillator rows. In mono
// mode both rows get the same filtered noise.
class OscNoise
{
public:
	OscNoise();
	virtual ~OscNoise() = default;

	void init(ScratchBufArray& bufs, NoiseMgrInterface& mgr);
	void set_sample_freq(float fs);
	void set_volume(float vol);
	void set_balance(float bal) { _bal = bal; }
	// -1 (dark) .. 1 (bright).
	void set_color(float color);
	void set_stereo(bool stereo_flag) { _stereo_flag = stereo_flag; }
	float get_color() const { return _color; }
	bool is_stereo() const { return _stereo_flag; }
	void clear_buffers();
	void kill_ramps();
	void filter_block(long nbr_spl);
	// filter_block in two halves, so the filters can run beside others: the
	// noise of the block and the filters to run on it (none when silent),
	// then, once they ran, the mix into the oscillator rows.
	// span_start_flag: the block starts a span (SubBlockSpan). Whether a
	// channel sounds is weighed there and holds to the span's end: the
	// shared noise then advances by the same samples wherever the host's
	// blocks end inside the span, and a ramp through the threshold cannot
	// shift the noise of every later note.
	void prepare_block(long nbr_spl, dsp::BiquadLanes& lanes, bool span_start_flag = true);
	void mix_block(long nbr_spl);
	// The same into other oscillator rows.
	// rest: samples to the end of the span the gains ramp over
	// (SubBlockSpan), nbr_spl when the render is the whole span.
	void mix_block(float osc1[], float osc2[], long nbr_spl, long rest);
	void mix_block(float osc1[], float osc2[], long nbr_spl) { mix_block(osc1, osc2, nbr_spl, nbr_spl); }

	float get_gain_l() const { return (1 - _bal) * _gain; }
	// Off and with no ramp to end: a block adds nothing and moves no state.
	bool is_silent() const { return _gain == 0 && _gain_old_l == 0 && _gain_old_r == 0; }
	float get_gain_r() const { return (1 + _bal) * _gain; }
	dsp::BiquadS const& use_filter(int chn) const { return _filter_arr[chn]; }

private:
	static constexpr float GAIN_MIN = 0.001f;

	// First: a silent voice's block reads only these, on the line that
	// ends its sub oscillator.
	float _gain = 0;
	float _gain_old_l = 0;
	float _gain_old_r = 0;
	bool _l_flag = false;
	bool _r_flag = false;
	ScratchBufArray* _buf_ptr = nullptr;
	NoiseMgrInterface* _mgr_ptr = nullptr;
	dsp::BiquadS _filter_arr[2];
	float _vol = 0;
	float _bal = 0;
	float _color = 0;
	bool _stereo_flag = false;
	float _color_comp = 1;
};
