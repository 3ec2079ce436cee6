#pragma once

#include "mppi/modulation/ParamModSub.h"

namespace mppi
{

// Envelope amount, -1..1 shown in percent.
class ParamAdsrAmt : public ParamModSignedPct
{
public:
	ParamAdsrAmt() : ParamModSignedPct(" ADSR Amt") {}
	~ParamAdsrAmt() override = default;
};

}  // namespace mppi
