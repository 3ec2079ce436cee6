#pragma once

#include "mppi/modulation/ParamModSub.h"

namespace mppi
{

// LFO depth, 0..1 shown in percent.
class ParamLfoDepth : public ParamModPct
{
public:
	ParamLfoDepth() : ParamModPct(" LFO Amt") {}
	~ParamLfoDepth() override = default;
	// Identity, as the depth reaches the LFO.
	static double conv_n_to_d(float norm) { return norm; }
	static float conv_d_to_n(double val) { return float(val); }
};

}  // namespace mppi
