#pragma once

#include "dsp/LfoOscPhaseBase.h"

namespace dsp
{

// Square: +1 for the first half of the cycle, -1 for the second.
class LfoOscSquare : public LfoOscPhaseBase
{
private:
	float do_get_val() const override;
};

}  // namespace dsp
