/*
 * Supplies the decay label and hands BUT to ParamModTimeBase; range, conversion and text come from
 * the base classes.
 */
#pragma once

#include "mppi/modulation/ParamModSubTime.h"
#include "mppi/modulation/ParamModTimeBase.h"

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
