/*
 * Rounds the value to the nearest mode, halves going up (0.5 gives 1); a NaN leaves the mode
 * alone.
 */
#include "synth/panels/MPCSelModeListener.h"

#include "mppi/midi/MPCSelMode.h"

#include <cmath>

double MPCSelModeListener::change_num_val_user(double val, int /*priority*/)
{
	if (!std::isnan(val))
	{
		_sel_mode_ptr->set_mode(int(std::floor(val + 0.5)));
	}
	return val;
}
