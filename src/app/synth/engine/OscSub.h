#pragma once

#include "synth/engine/ScratchBufArray.h"

#include "dsp/Filter2p.h"
#include "dsp/OscSinCosEuler.h"
#include "dsp/RmsDetector.h"

#include <limits>

// The sub oscillator: a sine with an offset through a tanh curve whose drive
// follows the brightness and the level of the first oscillator's filtered
// signal. Writes scratch row 2; mix_sub_into_osc_1 adds it to row 0 (or the
// rows given).
// Each output is the curve's mean between the shaped input half a sample
// before and half a sample after it: the harmonics the curve adds above half
// the sample rate would otherwise fold back between the note's harmonics.
class OscSub
{
public:
	class DistTanh
	{
	public:
		double operator()(double x) const;
	};

	OscSub();
	virtual ~OscSub() = default;

	void set_buffers(ScratchBufArray& bufs) { _buf_ptr = &bufs; }
	void set_sample_freq(float fs);
	void set_osc_freq(float freq);
	float get_osc_freq() const { return _freq; }
	void set_brightness(float brightness);
	void set_amp(float amp) { _amp = amp; }
	void set_filter_freq(float freq);
	void set_filter_type(dsp::Filter2p::Type type);
	void clear_buffers();
	void kill_ramps();
	void generate_sound(long nbr_spl, bool osc1_flag);
	// The same from and into other rows: osc1 the first oscillator's.
	// rest: samples to the end of the span the ramps run over
	// (SubBlockSpan), nbr_spl when the render is the whole span.
	void generate_sound(float out[], const float osc1[], long nbr_spl, bool osc1_flag, long rest);
	void generate_sound(float out[], const float osc1[], long nbr_spl, bool osc1_flag)
	{
		generate_sound(out, osc1, nbr_spl, osc1_flag, nbr_spl);
	}
	void mix_sub_into_osc_1(long nbr_spl);
	void mix_sub_into_osc_1(float osc1[], const float sub[], long nbr_spl, long rest);
	void mix_sub_into_osc_1(float osc1[], const float sub[], long nbr_spl)
	{
		mix_sub_into_osc_1(osc1, sub, nbr_spl, nbr_spl);
	}

	float get_drive() const { return _drive; }
	float get_level() const { return _level; }
	dsp::Filter2p const& use_filter() const { return _filter; }

private:
	void update_filter();
	void update_step_consts();
	// Inlined into generate_sound: its call costs a short block much.
	[[gnu::always_inline]] inline void shape(
		float* buf_ptr, float const sin_arr[], long nbr_spl, float cos_start, float drive_step, float level_step
	);

	// What a block reads and writes comes last, in two cache lines with the
	// noise's gains after it (the object placed so in the voice): the
	// filter's cutoff (its last floats, from the second line on), the ramps,
	// the phasor and the rest. The level detector and the filter's
	// coefficients are read only where the brightness follows the first
	// oscillator.
	dsp::RmsDetector _level_det;
	ScratchBufArray* _buf_ptr = nullptr;
	float _sample_freq = 44100;
	alignas(8) dsp::Filter2p _filter;
	float _drive = 1;
	float _level = 1;
	// The shaped input half a sample before the next output; NaN after a
	// reset, taken from the phasor then.
	float _half_x = std::numeric_limits<float>::quiet_NaN();
	// Worked out when the phasor's step or the brightness changes, not in
	// every block: the rotation by four samples, the half step's cosine and
	// sine with the gain that turns a sum of neighbouring sines into the sine
	// half a sample between them, and the brightness's drive factor.
	float _step_4[2] = { 1, 0 };
	float _cos_half = 1;
	float _sin_half = 0;
	float _half_gain = 0.5f;
	dsp::OscSinCosEuler _osc;
	float _bright_gain = 1;
	float _brightness = 0;
	float _amp = 1;
	float _amp_old = 1;
	float _freq = 1000;
	bool _filter_dirty_flag = false;
};
