/*
 * Passes the wheel value on unscaled, narrowed to float, and returns it unchanged.
 */
#include "mppi/midi/ListenerModWheel.h"

#include "mppi/midi/MidiGuiKeyboardMgr.h"

namespace mppi
{

double ListenerModWheel::change_num_val_user(double val, int /*priority*/)
{
	_mgr.set_mod_wheel_user(float(val));
	return val;
}

}  // namespace mppi
