#pragma once

namespace mppi
{

class ModDest;

// An owner of modulation destinations, told by their channels about new
// source values and about attachment changes.
class ModDestContainerInterface
{
public:
	virtual ~ModDestContainerInterface() = default;

	virtual int get_nbr_dest() const = 0;
	virtual const ModDest& use_dest(int index) const = 0;
	virtual ModDest& use_dest(int index) = 0;
	// Audio thread, for every new value of the source of dest's channel.
	virtual void mod_value_changed(ModDest* dest_ptr) = 0;
	// dest was attached to a channel or detached from it.
	virtual void dest_connection_changed(ModDest* dest_ptr) = 0;
};

}  // namespace mppi
