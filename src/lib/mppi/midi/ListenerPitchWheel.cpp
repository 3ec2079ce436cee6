/*
 * Maps the wheel linearly, so 0.75 becomes a bend of +0.5, and returns the value as received.
 */
#include "mppi/midi/ListenerPitchWheel.h"

#include "mppi/midi/MidiGuiKbdMgrInterface.h"

namespace mppi
{

double ListenerPitchWheel::change_num_val_user(double val, int /*priority*/)
{
	_mgr.set_pitch_bend_pos_user(float(2 * val - 1));
	return val;
}

}  // namespace mppi
