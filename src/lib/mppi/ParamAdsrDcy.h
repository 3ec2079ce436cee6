/*
 * Combines the exponential beat scale with ParamModSubTime, which takes the name suffix through
 * its constructor.
 */
#pragma once

#include "mppi/ParamModSubTime.h"
#include "mppi/ParamModTimeBase.h"

namespace mppi
{

// Envelope decay time.
template <TimeUnit::BasicUnitType BUT>
class ParamAdsrDcy : public ParamModSubTime<ParamModTimeBase<BUT>>
{
public:
	ParamAdsrDcy() : ParamModSubTime<ParamModTimeBase<BUT>>(" ADSR Dcy-T") {}
	~ParamAdsrDcy() override = default;
};

}  // namespace mppi
