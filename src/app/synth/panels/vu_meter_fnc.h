#pragma once

namespace pengui
{
class ControlInterface;
}

// The level meters' scales. Levels come from the audio thread: silence,
// negative values and NaN all read as the floor, -120 dB.
namespace vu_meter_fnc
{

constexpr double LEVEL_FLOOR = 1e-6;

double level_to_db(float level);
// Output needles: -47 dB at 0, +13 dB at 1, two steps per dB.
double compute_pos_output(float level);
// Band and bus meters: -45 dB at 0, +5 dB at 1.
double compute_pos_band(float level);
// The threshold of a precision p: 1/p in single precision, or next to
// nothing for p <= 0.
double compute_threshold(float precision);
// Moves the control only when pos is more than threshold away from what it
// last showed, so a steady level costs no redraw. Returns true when moved.
bool move_if_beyond(pengui::ControlInterface* ctrl_ptr, double pos, double& last_pos, double threshold);

}  // namespace vu_meter_fnc
