#pragma once

#include "mppi/modulation/ModBase.h"

namespace mppi
{

class ModChannel;
class ModDestContainerInterface;

// The receiving end of a channel, owned by a container (a parameter's MIDI
// side, an LFO or envelope wrapper) that the channel tells about new values.
class ModDest : public ModBase
{
public:
	ModDest() = default;
	explicit ModDest(std::string const& name) : ModBase(name) {}
	~ModDest() override = default;

	void set_container(ModDestContainerInterface* container_ptr) { _container_ptr = container_ptr; }
	ModDestContainerInterface* get_container() const { return _container_ptr; }
	// Called by the channel as it attaches (the channel) or detaches (null);
	// tells the container.
	void set_channel(ModChannel* channel_ptr);
	ModChannel* get_channel() const { return _channel_ptr; }
	bool is_active() const { return _active_flag; }
	// Stores the flag and, when it changed and a channel is attached, lets the
	// channel recompute its status.
	void update_active(bool active_flag);

private:
	ModChannel* _channel_ptr = nullptr;
	ModDestContainerInterface* _container_ptr = nullptr;
	bool _active_flag = true;
};

}  // namespace mppi
