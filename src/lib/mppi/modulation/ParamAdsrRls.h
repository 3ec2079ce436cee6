/*
 * Supplies the release label and hands BUT to ParamModTimeBase; range, conversion and text come
 * from the base classes.
 */
#pragma once

#include "mppi/modulation/ParamModSubTime.h"
#include "mppi/modulation/ParamModTimeBase.h"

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
