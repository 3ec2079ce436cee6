#pragma once

namespace mppi
{

class ModChannel;

// An owner of numbered channels, told when one of them becomes active or idle
// so that it can skip idle ones.
class ModChannelContainerInterface
{
public:
	virtual ~ModChannelContainerInterface() = default;

	virtual int get_nbr_chn() const = 0;
	virtual const ModChannel& use_channel(int index) const = 0;
	virtual ModChannel& use_channel(int index) = 0;
	virtual void channel_status_changed() = 0;
};

}  // namespace mppi
