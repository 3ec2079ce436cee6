/*
 * Maps a normalized value to beats on an exponential scale and back, while ParamBeatsTxt handles
 * the text and clamps typed times to the range that denormalize_val gives.
 */
#pragma once

#include "mppi/modulation/ParamBeatsTxt.h"
#include "mppi/modulation/ParamModSubTime.h"
#include "mppi/modulation/exp_time_scale.h"

namespace mppi
{

// Fade-in time of the LFO after a note trigger, 0 to 256 beats, exponential.
template <TimeUnit::BasicUnitType BUT>
class ParamLfoFadeIn : public ParamModSubTime<ParamBeatsTxt>
{
	static_assert(BUT == TimeUnit::BasicUnitType_BEAT, "plain values are beats");

public:
	static constexpr double MAX_BEATS = 256;
	// ln 4096
	static constexpr double K = 8.317766166719343;

	ParamLfoFadeIn() : ParamModSubTime<ParamBeatsTxt>(" LFO Delay") {}
	~ParamLfoFadeIn() override = default;

	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

	// Usable without a parameter object. Both directions must keep the same K and MAX_BEATS, or a
	// value would not survive the round trip.
	static double conv_n_to_d(float norm) { return exp_time_n_to_d(norm, K, MAX_BEATS); }
	static float conv_d_to_n(double val) { return float(exp_time_d_to_n(val, K, MAX_BEATS)); }
};

}  // namespace mppi
