#pragma once

#include "mppi/modulation/ParamModSubTime.h"
#include "mppi/modulation/ParamModTimeBase.h"

namespace mppi
{

// Envelope sustain time; 256 beats holds the sustain level.
template <TimeUnit::BasicUnitType BUT>
class ParamAdsrSusTime : public ParamModSubTime<ParamModTimeBase<BUT>>
{
public:
	ParamAdsrSusTime() : ParamModSubTime<ParamModTimeBase<BUT>>(" ADSR Sus-T") {}
	~ParamAdsrSusTime() override = default;
};

}  // namespace mppi
