/*
 * Stores value and index before telling the channel, so the containers it calls can read both.
 */
#include "mppi/modulation/ModSrc.h"

#include "mppi/modulation/ModChannel.h"

namespace mppi
{

void ModSrc::publish(float value, int index)
{
	_value = value;
	_index = index;
	if (_channel_ptr != nullptr)
	{
		_channel_ptr->value_changed();
	}
}

}  // namespace mppi
