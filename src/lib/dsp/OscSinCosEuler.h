#pragma once

#include "dsp/OscSinCosEulerBase.h"

namespace dsp
{

// The rotating phasor with its rotation set from a frequency and a sample rate.
// Changing either keeps the phasor, so frequency changes are free of clicks.
class OscSinCosEuler : public OscSinCosEulerBase
{
public:
	OscSinCosEuler();
	~OscSinCosEuler() override = default;

	void set_sample_freq(float fs);
	void set_freq(float freq);
	void update_step();

private:
	float _sample_freq = 44100;
	float _freq = 0;
};

}  // namespace dsp
