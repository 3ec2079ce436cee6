#pragma once

#include "dsp/EnvFollowerPeak.h"
#include "dsp/OnePole.h"
#include "dsp/Shelf.h"

// An oscillator's output stage: integer samples to floats without DC, and,
// with auto-gain on, a gain that drives the peak toward 1 and a limit at +-2.
class OscCompressor
{
public:
	OscCompressor();
	virtual ~OscCompressor() = default;

	void set_sample_freq(float fs);
	// 0..1; below 0.001 it is off and the gain returns to 1.
	void set_autogain(float amount);
	void clear_buffers();
	// out and in may be the same memory.
	void process_block(float out[], const int in[], long nbr_spl);

	float get_gain() const { return _gain; }

	// process_block is this filter on the input times get_scale(), then
	// apply_autogain.
	dsp::OnePole& use_dc_filter() { return _dc_filter; }
	float get_scale() const { return _scale; }
	bool is_autogain_on() const { return _on_flag; }
	// rest: samples to the end of the span the gain ramps over
	// (SubBlockSpan), nbr_spl when the render is the whole span. The gain
	// follows the peak a span late, wherever the host's blocks end.
	// Inline: off, it is a check in every block.
	void apply_autogain(float out[], long nbr_spl, long rest)
	{
		if (_on_flag)
		{
			apply_autogain_on(out, nbr_spl, rest);
		}
	}
	void apply_autogain(float out[], long nbr_spl) { apply_autogain(out, nbr_spl, nbr_spl); }

private:
	void apply_autogain_on(float out[], long nbr_spl, long rest);

	static constexpr float AMOUNT_MIN = 0.001f;
	// The plain path scales by 2^-14, the auto-gain path by 2^-15 and doubles
	// in its clipper: a full-scale 16-bit sample gives 2.0 on both.
	static constexpr float SCALE_PLAIN = 1.0f / 16384;
	static constexpr float SCALE_AUTOGAIN = 1.0f / 32768;

	// What every block reads first, side by side: the gains, the amount's
	// two readings (taken as it is set), then the filter's section.
	float _amount = 0;
	float _gain = 1;
	// Where the gain goes over the span: from the peak where the last ended.
	float _target = 1;
	float _scale = SCALE_PLAIN;
	bool _on_flag = false;
	float _shaped_amount = 0;
	float _sample_freq = 44100;
	dsp::Shelf _dc_filter;
	dsp::EnvFollowerPeak _peak;
};
