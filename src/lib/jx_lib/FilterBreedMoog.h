#pragma once

#include "dsp/MoogFilter2.h"
#include "jx_lib/FilterBreedInterface.h"

namespace jx_lib
{

// Four-pole ladder low-pass (1 + fatness K) / ((1 + s)^4 + K) as two
// biquads with soft clipping and a peak limiter between them, so the filter
// self-oscillates at a bounded level from a resonance of about 0.889. The
// resonance is bent as (2 - r) r so the upper half of the knob is not all
// self-oscillation. Fatness 1 keeps unity gain at DC whatever the resonance.
// Cost: two biquads and one envelope step per sample; two bilinear
// transforms per update.
class FilterBreedMoog : public FilterBreedInterface
{
public:
	typedef dsp::MoogFilter2<1, 1> Ladder;

	// 1000 Hz at 44100 Hz, resonance 0, fatness 1, designed and silent.
	FilterBreedMoog();

	const Ladder& use_ladder() const { return _ladder; }
	// Resonance after the (2 - r) r bend.
	float get_mapped_reso() const { return _reso; }

private:
	void do_set_sample_freq(float fs) override;
	void do_set_freq(float hz) override;
	void do_set_reso(float r) override;
	void do_set_aux(float a) override;
	void do_update_filter() override;
	bool do_is_update_needed() const override { return _update_flag || _ladder.is_dirty(); }
	bool do_is_using_reso() const override { return true; }
	bool do_is_using_aux() const override { return true; }
	void do_get_aux_label(char* buf, long len) const override;
	void do_process_block(float dst[], const float src[], long nbr_spl) override;
	void do_clear_buffers() override;
	// Settings apply at once: nothing moves over a block.
	void do_skip_block(long /*nbr_spl*/) override {}

	Ladder _ladder;
	float _sample_freq = 44100;
	float _freq = 1000;
	float _reso = 0;
	float _aux = 1;
	bool _update_flag = true;
};

}  // namespace jx_lib
