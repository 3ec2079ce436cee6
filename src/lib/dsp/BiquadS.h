#pragma once

#include "dsp/Biquad.h"

namespace dsp
{

// Biquad designed from a second-order analog prototype
// H(s) = (b0s + b1s s + b2s s^2) / (a0s + a1s s + a2s s^2), s normalised to the
// cutoff, through the bilinear transform prewarped so that s = j lands exactly on
// the cutoff. The setters only store; the owner calls a transform afterwards
// (at control rate). A transform keeps the histories.
class BiquadS : public Biquad
{
public:
	BiquadS() = default;

	// Another filter's prototype, cutoff, rate and coefficients; the
	// histories stay.
	void copy_eq(BiquadS const& other);
	void set_s_eq(const float b[3], const float a[3]);
	void get_s_eq(float b[3], float a[3]) const;
	void set_freq(float f) { _freq = f; }
	float get_freq() const { return _freq; }
	void set_sample_freq(float fs) { _sample_freq = fs; }
	float get_sample_freq() const { return _sample_freq; }

	void transform_s_to_z();
	// Polynomial tangent: for owners that retune often, accurate while the
	// cutoff stays well below half the sample rate.
	void transform_s_to_z_fast();

	// Prototype-domain frequency (in units of the cutoff) that the transform
	// maps onto the digital frequency f.
	float wrap_freq_blt(float f) const;
	float wrap_freq_blt_fast(float f) const;

protected:
	float _b_s[3] = { 1, 2, 1 };
	float _a_s[3] = { 1, 2, 1 };
	float _sample_freq = 44100;
	float _freq = 1000;
};

}  // namespace dsp
