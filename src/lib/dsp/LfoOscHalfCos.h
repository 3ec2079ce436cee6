#pragma once

#include "dsp/LfoOscPhaseBase.h"

namespace dsp
{

// Rising half cosine from -1 to +1 over the cycle, from a cubic H that matches
// sin(pi x) in value and slope at x = 0 and 0.5.
class LfoOscHalfCos : public LfoOscPhaseBase
{
private:
	float do_get_val() const override;
};

}  // namespace dsp
