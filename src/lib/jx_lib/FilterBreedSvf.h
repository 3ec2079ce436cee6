#pragma once

#include "dsp/FilterSvf.h"
#include "dsp/WaveshaperPreGainPoly2.h"
#include "jx_lib/FilterBreedCascade.h"

#include <array>

namespace jx_lib
{

// Cascade of one to three state-variable sections, each run twice per sample
// (twice the sample rate) with a soft saturation of its band state, so high
// resonance stays bounded. The input is clamped to full scale. Only the first
// stage takes the full resonance; later stages are kept tame. The level stage
// follows the resonance as the auxiliary value ("fatness") asks.
// Cost: two half-steps per stage and sample; coefficients (one sine, one
// power) per stage only when a setting changed.
class FilterBreedSvf : public FilterBreedCascade
{
public:
	typedef dsp::FilterSvf<dsp::WaveshaperPreGainPoly2<1, 64>> Stage;

	// Low-pass, one stage, 1000 Hz at 44100 Hz, designed and silent.
	FilterBreedSvf();

	// Stages the last update designed.
	int get_nbr_active_stages() const { return _last_nbr_stages; }
	const Stage& use_stage(int idx) const { return _stage_arr[idx]; }

private:
	void do_set_sample_freq(float fs) override;
	void do_update_filter() override;
	void do_process_block(float dst[], const float src[], long nbr_spl) override;
	void do_clear_buffers() override;

	template <int SHAPE>
	void process_stages(float data[], long nbr_spl);
	float compute_level(int nbr_stages) const;

	std::array<Stage, 3> _stage_arr;

	int _last_shape = -1;
	int _last_nbr_stages = -1;
	float _last_reso = -1;
	float _last_aux = -1;
};

}  // namespace jx_lib
