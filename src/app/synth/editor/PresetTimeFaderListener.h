#pragma once

#include "mppi/editor/PresetListenerBase.h"

// The morph-time fader: its position maps to 0..99 s on a logarithmic
// scale (time = 100^pos - 1), shown in the time box and kept as the
// transition time of every slot load.
class PresetTimeFaderListener : public virtual mppi::PresetListenerBase
{
public:
	static constexpr double TIME_MAX_S = 99;

	~PresetTimeFaderListener() override = default;

	// Position 0..1 of a time in seconds.
	static double normalize_time(double time_s);
	static double denormalize_time(double pos);

	double change_num_val(double val, int priority) override;
};
