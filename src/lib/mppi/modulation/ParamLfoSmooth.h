#pragma once

#include "mppi/modulation/ParamModSub.h"

namespace mppi
{

// LFO smoothing time as a fraction of the period, in percent.
class ParamLfoSmooth : public ParamModPct
{
public:
	ParamLfoSmooth() : ParamModPct(" LFO Smooth") {}
	~ParamLfoSmooth() override = default;
};

}  // namespace mppi
