#pragma once

#include "mppi/modulation/ParamBeatsTxt.h"
#include "mppi/params/TimeUnit.h"
#include "mppi/modulation/exp_time_scale.h"

namespace mppi
{

// The time scale of the envelope times: 0 to 256 beats, exponential, shown
// and typed in the time unit's unit. Plain values are in the basic unit,
// beats here. The editor's time notches place beats with the same mapping.
template <TimeUnit::BasicUnitType BUT>
class ParamModTimeBase : public ParamBeatsTxt
{
	static_assert(BUT == TimeUnit::BasicUnitType_BEAT, "plain values are beats");

public:
	static constexpr double MAX_BEATS = 256;
	// ln 65536
	static constexpr double K = 11.090354888959125;

	~ParamModTimeBase() override = default;

	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

	static double conv_n_to_d(double norm) { return exp_time_n_to_d(norm, K, MAX_BEATS); }
	static float conv_d_to_n(double val) { return float(exp_time_d_to_n(val, K, MAX_BEATS)); }
};

}  // namespace mppi
