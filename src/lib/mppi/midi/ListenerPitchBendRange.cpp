/*
 * Snaps the switch value to the nearest bend range but returns it unsnapped.
 */
#include "mppi/midi/ListenerPitchBendRange.h"

#include "mppi/midi/MidiGuiKbdMgrInterface.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

double ListenerPitchBendRange::change_num_val_user(double val, int /*priority*/)
{
	// 0.3 gives floor(1.1) = 1, so 12 semitones. Limiting to 2.0 before the cast keeps huge values
	// within int.
	double const pos = std::floor(2 * val + 0.5);
	int const index = (pos > 0) ? std::min(int(std::min(pos, 2.0)), NBR_RANGES - 1) : 0;
	_mgr.set_pitch_bend_range_user(_value_arr [index]);
	return val;
}

}  // namespace mppi
