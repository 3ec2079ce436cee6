#pragma once

#include "mppi/modulation/ParamBeatsTxt.h"
#include "mppi/modulation/ParamModSubTime.h"

#include <cmath>

namespace mppi
{

// LFO period, 1/64 to 256 beats on a logarithmic scale.
template <TimeUnit::BasicUnitType BUT>
class ParamLfoPer : public ParamModSubTime<ParamBeatsTxt>
{
	static_assert(BUT == TimeUnit::BasicUnitType_BEAT, "plain values are beats");

public:
	ParamLfoPer() : ParamModSubTime<ParamBeatsTxt>(" LFO Per") {}
	~ParamLfoPer() override = default;

	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

	// 2 to the power 14n - 6, the exponent formed in single precision.
	static double conv_n_to_d(float norm) { return std::exp2(double(14.0f * norm - 6.0f)); }
	static float conv_d_to_n(double val) { return float((std::log2(val) + 6) / 14); }
};

}  // namespace mppi
