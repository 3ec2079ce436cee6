#pragma once

#include "mppi/modulation/ModBase.h"

#include <vector>

namespace mppi
{

class ModChannelContainerInterface;
class ModDest;
class ModSrc;

// Carries one source's values to any number of destinations, and knows whether
// anything flows (an active source and at least one active destination). Links
// are plain pointers, owned by nobody here. value_changed runs on the audio
// thread and allocates nothing; reserve_nbr_dest lets add_dest not allocate.
class ModChannel : public ModBase
{
public:
	ModChannel() = default;
	~ModChannel() override = default;

	void set_container(ModChannelContainerInterface* container_ptr) { _container_ptr = container_ptr; }
	ModChannelContainerInterface* get_container() const { return _container_ptr; }
	// Links both ways; null unlinks only this side.
	void set_source(ModSrc* src_ptr);
	ModSrc* get_source() const { return _src_ptr; }
	// 1 added, 0 already there (then nothing at all happens).
	int add_dest(ModDest* dest_ptr);
	// 1 removed, 0 not found; the status is recomputed either way.
	int remove_dest(ModDest* dest_ptr);
	void reserve_nbr_dest(int nbr_dest);
	int get_nbr_dest() const { return int(_dest_list.size()); }
	bool is_active() const { return _active_flag; }

	// Tells the container of each destination, in attachment order.
	void value_changed();
	void check_status();
	void dest_activity_changed(ModDest* dest_ptr);
	void source_activity_changed(ModSrc* src_ptr);
	// Detaches source, container and destinations, and frees the list.
	void restore();

private:
	ModSrc* _src_ptr = nullptr;
	ModChannelContainerInterface* _container_ptr = nullptr;
	std::vector<ModDest*> _dest_list;
	bool _active_flag = true;
};

}  // namespace mppi
