#pragma once

#include "mppi/modulation/ParamModSub.h"

namespace mppi
{

// LFO sample-and-hold length as a fraction of the period, in percent.
class ParamLfoSh : public ParamModPct
{
public:
	ParamLfoSh() : ParamModPct(" LFO S&H") {}
	~ParamLfoSh() override = default;
};

}  // namespace mppi
