#pragma once

#include "dsp/OscSinCosEuler.h"
#include "dsp/ParamInertia.h"
#include "jx_lib/FilterBreedInterface.h"

namespace jx_lib
{

// Amplitude modulation by a cosine at the cut-off: colour 1 is full ring
// modulation, 0 the dry signal, values between mix the two. The colour
// glides in 5 ms, each part of a span taking its share (process_block_part).
// No coefficients to update; one phasor rotation per sample,
// renormalised once per block.
class FilterBreedRingMod : public FilterBreedInterface
{
public:
	// 1000 Hz at 44100 Hz, colour 1, phasor at 0.
	FilterBreedRingMod();

	const dsp::OscSinCosEuler& use_osc() const { return _osc; }
	float get_color() const { return _color.get_val(); }

private:
	static constexpr float INERTIA_TIME = 0.005f;

	void do_set_sample_freq(float fs) override;
	void do_set_freq(float hz) override;
	void do_set_reso(float) override {}
	void do_set_aux(float a) override;
	void do_update_filter() override {}
	bool do_is_update_needed() const override { return false; }
	bool do_is_using_reso() const override { return false; }
	bool do_is_using_aux() const override { return true; }
	void do_get_aux_label(char* buf, long len) const override;
	void do_process_block(float dst[], const float src[], long nbr_spl) override;
	void do_clear_buffers() override;
	void do_skip_block(long nbr_spl) override;

	float _sample_freq = 44100;
	float _freq = 1000;
	dsp::ParamInertia _color;
	// The colour where the last part ended.
	float _part_color = 1;
	dsp::OscSinCosEuler _osc;
};

}  // namespace jx_lib
