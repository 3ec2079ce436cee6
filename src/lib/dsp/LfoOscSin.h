#pragma once

#include "dsp/LfoOscPhaseBase.h"

namespace dsp
{

// Sine from a cubic per quarter cycle instead of a call to sin.
class LfoOscSin : public LfoOscPhaseBase
{
public:
	// sin(2 pi p) for p in 0 .. 1: P(x) = ((-a x - b) x + c) x matches it in value and
	// slope at x = 0 and 0.25, mirrored into the other quarters. Exact at the quarters.
	static float sin_poly(double p);

private:
	float do_get_val() const override;
};

}  // namespace dsp
