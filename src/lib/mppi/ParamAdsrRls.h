/*
 * Gives the release time the same beat scale and wrapper as the decay time, with its own suffix.
 */
#pragma once

#include "mppi/ParamModSubTime.h"
#include "mppi/ParamModTimeBase.h"

namespace mppi
{

// Envelope release time.
template <TimeUnit::BasicUnitType BUT>
class ParamAdsrRls : public ParamModSubTime<ParamModTimeBase<BUT>>
{
public:
	ParamAdsrRls() : ParamModSubTime<ParamModTimeBase<BUT>>(" ADSR Rel-T") {}
	~ParamAdsrRls() override = default;
};

}  // namespace mppi
