/*
 * Passes link changes up to the container and activity changes across to the channel.
 */
#include "mppi/modulation/ModDest.h"

#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModDestContainerInterface.h"

namespace mppi
{

void ModDest::set_channel(ModChannel* channel_ptr)
{
	_channel_ptr = channel_ptr;
	if (_container_ptr != nullptr)
	{
		_container_ptr->dest_connection_changed(this);
	}
}

void ModDest::update_active(bool active_flag)
{
	if (active_flag == _active_flag)
	{
		return;
	}
	// Stored first, since the channel reads is_active back while recomputing its status.
	_active_flag = active_flag;
	if (_channel_ptr != nullptr)
	{
		_channel_ptr->dest_activity_changed(this);
	}
}

}  // namespace mppi
