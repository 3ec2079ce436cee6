#pragma once

#include "dsp/LfoOscPhaseBase.h"

namespace dsp
{

// Triangle: +1 at the cycle start, -1 half way.
class LfoOscTriangle : public LfoOscPhaseBase
{
private:
	float do_get_val() const override;
};

}  // namespace dsp
