#pragma once

namespace mppi
{

// For tables that start above 0 beats, whose positions never need it.
class TimeNListenerTplNaturalizerDefault
{
public:
	static float conv_d_to_n(double /*beats*/) { return 0.f; }
};

}  // namespace mppi
