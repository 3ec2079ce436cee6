#pragma once

#include "mppi/modulation/ParamModSub.h"

namespace mppi
{

// Velocity sensitivity of the envelope, -1..1 in percent: 0 ignores the
// velocity, 1 follows it, -1 inverts it.
class ParamAdsrVelo : public ParamModSignedPct
{
public:
	ParamAdsrVelo() : ParamModSignedPct(" ADSR Vel") {}
	~ParamAdsrVelo() override = default;
};

}  // namespace mppi
