#pragma once

#include "dsp/LfoOscNoiseBrown.h"

namespace dsp
{

// Brown noise through a second low-pass stage: random steps every 256 samples
// through two one-pole stages at the LFO frequency. Starts from seed 1.
class LfoOscNoiseRed : public LfoOscNoiseBrown
{
public:
	LfoOscNoiseRed();

private:
	float do_get_val() const override;
	void do_clear_buffers() override;
	void do_filter_more() override;

	float _stage_2 = 0;
};

}  // namespace dsp
