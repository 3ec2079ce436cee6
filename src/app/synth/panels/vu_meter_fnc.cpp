/*
 * Turns a level into decibels, then into a position from 0 to 1 on one of two linear scales, and
 * moves a control when the change is large enough.
 */
#include "synth/panels/vu_meter_fnc.h"

#include "pengui/ControlInterface.h"

#include <algorithm>
#include <cmath>

namespace vu_meter_fnc
{

namespace
{

constexpr double LN_10 = 2.302585092994046;
constexpr int PRIORITY_METER = 2;

}  // namespace

double level_to_db(float level)
{
	// The test is written so NaN fails it too.
	double const x = (double(level) >= LEVEL_FLOOR) ? double(level) : LEVEL_FLOOR;
	// This is 20 times the base-10 logarithm: 0.1 gives -20 dB.
	return std::log(x) * 20 / LN_10;
}

double compute_pos_output(float level)
{
	// A level of 1 is 0 dB and lands at 94 / 120, about 0.78.
	return std::clamp((2 * level_to_db(level) + 94) / 120, 0.0, 1.0);
}

double compute_pos_band(float level)
{
	// Here 0 dB lands at 45 / 50 = 0.9.
	return std::clamp((level_to_db(level) + 45) / 50, 0.0, 1.0);
}

double compute_threshold(float precision)
{
	return (precision > 0) ? double(1.0f / precision) : 1e-9;
}

bool move_if_beyond(pengui::ControlInterface* ctrl_ptr, double pos, double& last_pos, double threshold)
{
	// The negated comparison also turns away a NaN position. As last_pos changes only with a move,
	// small steps add up until they pass the threshold.
	if (ctrl_ptr == nullptr || !(std::fabs(pos - last_pos) > threshold))
	{
		return false;
	}
	ctrl_ptr->set_val_user(pos, PRIORITY_METER);
	last_pos = pos;
	return true;
}

}  // namespace vu_meter_fnc
