#pragma once

#include "dsp/OnePole.h"

namespace dsp
{

// One-pole section designed from a first-order analog prototype
// H(s) = (b0s + b1s s) / (a0s + a1s s), s normalised to the cutoff, through the
// prewarped bilinear transform. The setters only store; transform_s_to_z()
// computes the digital coefficients and keeps the histories.
class OnePoleS : public OnePole
{
public:
	OnePoleS() = default;

	void set_s_eq(const float b[2], const float a[2]);
	void get_s_eq(float b[2], float a[2]) const;
	void set_freq(float f) { _freq = f; }
	float get_freq() const { return _freq; }
	void set_sample_freq(float fs) { _sample_freq = fs; }
	float get_sample_freq() const { return _sample_freq; }

	void transform_s_to_z();

protected:
	float _b_s[2] = { 1, 1 };
	float _a_s[2] = { 1, 1 };
	float _sample_freq = 44100;
	float _freq = 1000;
};

}  // namespace dsp
