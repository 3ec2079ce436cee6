#pragma once

#include "dsp/LfoOscPhaseBase.h"

namespace dsp
{

// Rising ramp from -1 to +1.
class LfoOscSaw : public LfoOscPhaseBase
{
private:
	float do_get_val() const override;
};

}  // namespace dsp
