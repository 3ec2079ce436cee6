#pragma once

#include "dsp/BiquadS.h"
#include "jx_lib/FilterBreedCascade.h"

#include <array>

namespace jx_lib
{

// Cascade of one to three second-order sections designed from analog
// prototypes (Butterworth low- and high-pass, peak, notch, band-pass images of
// Butterworth low-passes), bilinear-transformed at the cut-off. The resonance
// raises the Q of the last section up to 100 times; the level stage follows
// the resonance as the auxiliary value ("fatness") asks.
// Cost: the prototypes are redesigned only when shape, stage count, resonance
// or the corners of a wide band-pass change; a cut-off change alone costs one
// bilinear transform per stage.
class FilterBreedBiquad : public FilterBreedCascade
{
public:
	// ln 100: 100^x is exp(x * _q_max_log). A constant, so that modules built
	// during static initialisation already see it.
	static constexpr double _q_max_log = 4.605170185988092;

	static constexpr float MEM_LIMIT = 100;

	// Low-pass, one stage, 1000 Hz at 44100 Hz, designed and silent.
	FilterBreedBiquad();

	// Stages the last update designed.
	int get_nbr_active_stages() const { return _last_nbr_stages; }
	const dsp::BiquadS& use_stage(int idx) const { return _stage_arr[idx]._biq; }
	// For a caller that runs a block through the stage in a loop of its own,
	// scaled by gain: the one stage when the level stands still; null, with
	// nothing done, where the block needs this breed's own path.
	dsp::Biquad* use_steady_stage(float& gain)
	{
		if (_last_nbr_stages != 1 || ! _level.is_steady())
		{
			return nullptr;
		}
		gain = _level.get_part_val();
		return &_stage_arr[0]._biq;
	}
	// What the breed does after its stage ran such a block.
	void end_steady_stage() { _stage_arr[0]._biq.clip_memory(MEM_LIMIT); }

private:
	class Stage
	{
	public:
		dsp::BiquadS _biq;
		// Prototype as last designed, before the resonance is applied.
		float _b[3] = { 1, 0, 0 };
		float _a[3] = { 1, 1.4142135f, 1 };
	};

	void do_set_sample_freq(float fs) override;
	void do_update_filter() override;
	void do_process_block(float dst[], const float src[], long nbr_spl) override;
	void do_clear_buffers() override;

	void design_prototypes(int nbr_stages);
	void design_band_pass(int nbr_stages);
	void apply_reso(int nbr_stages);
	float compute_level() const;
	float find_design_freq() const;

	std::array<Stage, 3> _stage_arr;

	// Impossible values force a full design at the first update.
	float _last_freq = -1;
	int _last_shape = FilterShape_NBR_ELT;
	int _last_nbr_stages = -1;
	float _last_reso = -1;
	float _last_aux = -1;
};

}  // namespace jx_lib
