#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace brn::mem
{

// Zeroed memory straight from the system, all of it faulted in when handed
// out. Powers of two from 64 KiB to 1 MiB are slots of shared 2 MiB blocks
// that ask for huge pages: a few rings fault in one page each, not a few
// hundred. Larger blocks start on a 2 MiB boundary and ask for huge pages
// themselves; the other sizes are whole 4 KiB pages. A block whose slots are
// all back goes back to the system. Any thread, never the audio thread.
class PagePool
{
public:
	static constexpr size_t HUGE_PAGE_SIZE = size_t(1) << 21;
	static constexpr size_t MIN_SLOT_SIZE = size_t(1) << 16;

	static PagePool& use_instance();

	PagePool() = default;
	virtual ~PagePool() = default;

	PagePool(PagePool const&) = delete;
	PagePool& operator=(PagePool const&) = delete;

	// nbr_bytes > 0 of zeros, resident; null when the system refuses.
	void* take(size_t nbr_bytes);
	// What take(nbr_bytes) returned.
	void give_back(void* ptr, size_t nbr_bytes);

	// Size class of a slot, or -1 when the size is mapped on its own.
	static int get_slot_class(size_t nbr_bytes);

private:
	static constexpr int NBR_CLASSES = 5;

	class Block
	{
	public:
		char* _base_ptr = nullptr;
		uint32_t _used_mask = 0;
		// Slots written since the block came from the system.
		uint32_t _dirty_mask = 0;
	};

	void* take_slot(int slot_class);
	void give_back_slot(void* ptr, int slot_class);

	static void* map(size_t len, bool huge_flag);
	static size_t get_map_len(size_t nbr_bytes);
	static void fault_in(void* ptr, size_t len);

	std::mutex _mutex;
	std::vector<Block> _block_list_arr[NBR_CLASSES];
};

}  // namespace brn::mem
