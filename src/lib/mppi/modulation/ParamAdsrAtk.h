/*
 * Supplies the attack label and hands BUT to ParamModTimeBase; range, conversion and text come
 * from the base classes.
 */
#pragma once

#include "mppi/modulation/ParamModSubTime.h"
#include "mppi/modulation/ParamModTimeBase.h"

namespace mppi
{

// Envelope attack time.
template <TimeUnit::BasicUnitType BUT>
class ParamAdsrAtk : public ParamModSubTime<ParamModTimeBase<BUT>>
{
public:
	ParamAdsrAtk() : ParamModSubTime<ParamModTimeBase<BUT>>(" ADSR Atk-T") {}
	~ParamAdsrAtk() override = default;
};

}  // namespace mppi
