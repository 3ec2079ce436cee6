/*
 * Links one source to a list of destinations and passes each new value on through the
 * destinations' containers, not the destinations themselves. Changes of link or activity end in
 * check_status, which tells the channel's container only when the overall status flips. restore is
 * the exception: it undoes the links and reports no status.
 */
#include "mppi/modulation/ModChannel.h"

#include "mppi/midi/ModChannelContainerInterface.h"
#include "mppi/modulation/ModDest.h"
#include "mppi/modulation/ModDestContainerInterface.h"
#include "mppi/modulation/ModSrc.h"

#include <algorithm>

namespace mppi
{

void ModChannel::set_source(ModSrc* src_ptr)
{
	_src_ptr = src_ptr;
	if (src_ptr != nullptr)
	{
		src_ptr->set_channel(this);
	}
	check_status();
}

int ModChannel::add_dest(ModDest* dest_ptr)
{
	if (std::find(_dest_list.begin(), _dest_list.end(), dest_ptr) != _dest_list.end())
	{
		return 0;
	}
	_dest_list.push_back(dest_ptr);
	// Listed before it is linked, so a container called back from here already finds the
	// destination in the channel.
	dest_ptr->set_channel(this);
	check_status();
	return 1;
}

int ModChannel::remove_dest(ModDest* dest_ptr)
{
	int ret = 0;
	const auto it = std::find(_dest_list.begin(), _dest_list.end(), dest_ptr);
	if (it != _dest_list.end())
	{
		// The destination is still in the list while its container is told of the detachment.
		dest_ptr->set_channel(nullptr);
		// set_channel may have called back into this channel: search again.
		const auto again = std::find(_dest_list.begin(), _dest_list.end(), dest_ptr);
		if (again != _dest_list.end())
		{
			_dest_list.erase(again);
		}
		ret = 1;
	}
	check_status();
	return ret;
}

void ModChannel::reserve_nbr_dest(int nbr_dest)
{
	if (nbr_dest > 0)
	{
		_dest_list.reserve(size_t(nbr_dest));
	}
}

void ModChannel::value_changed()
{
	for (ModDest* dest_ptr : _dest_list)
	{
		ModDestContainerInterface* container_ptr = dest_ptr->get_container();
		if (container_ptr != nullptr)
		{
			container_ptr->mod_value_changed(dest_ptr);
		}
	}
}

void ModChannel::check_status()
{
	if (_container_ptr == nullptr)
	{
		return;
	}
	// With an empty list any_of gives false, so a channel with a source alone is inactive.
	const bool active_flag =
		   _src_ptr != nullptr
		&& _src_ptr->is_active()
		&& std::any_of(_dest_list.begin(), _dest_list.end(), [] (ModDest const* d) { return d->is_active(); });
	if (active_flag != _active_flag)
	{
		_active_flag = active_flag;
		_container_ptr->channel_status_changed();
	}
}

void ModChannel::dest_activity_changed(ModDest* /*dest_ptr*/)
{
	check_status();
}

void ModChannel::source_activity_changed(ModSrc* /*src_ptr*/)
{
	check_status();
}

void ModChannel::restore()
{
	if (_src_ptr != nullptr)
	{
		_src_ptr->set_channel(nullptr);
		_src_ptr = nullptr;
	}
	// Cleared before the destinations are detached, so a check_status reached from their
	// containers returns at once.
	_container_ptr = nullptr;
	_active_flag = true;
	// Taken out first: a destination's container may look at this channel.
	std::vector<ModDest*> dest_list;
	dest_list.swap(_dest_list);
	for (ModDest* dest_ptr : dest_list)
	{
		dest_ptr->set_channel(nullptr);
	}
}

}  // namespace mppi
