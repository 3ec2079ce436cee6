/*
 * Hands out zeroed, faulted-in memory by one of two routes, chosen by the requested size alone.
 * Slot sizes search the block list of their class under the mutex, and a new 2 MiB block is mapped
 * when all are full. Other sizes get a mapping of their own without the lock. Giving back repeats
 * the same choice from the size, so the caller must pass the size it asked for.
 */
#include "brn/mem/PagePool.h"

#include <cstring>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace brn::mem
{

namespace
{

size_t page_size()
{
	return size_t(::sysconf(_SC_PAGESIZE));
}

}  // namespace

PagePool& PagePool::use_instance()
{
	static PagePool instance;
	return instance;
}

// Only exact sizes match: 131072 gives class 1, 131073 gives -1.
int PagePool::get_slot_class(size_t nbr_bytes)
{
	for (int c = 0; c < NBR_CLASSES; ++c)
	{
		if (nbr_bytes == (MIN_SLOT_SIZE << c))
		{
			return c;
		}
	}
	return -1;
}

void* PagePool::take(size_t nbr_bytes)
{
	if (nbr_bytes == 0)
	{
		return nullptr;
	}
	const int slot_class = get_slot_class(nbr_bytes);
	if (slot_class >= 0)
	{
		std::lock_guard<std::mutex> lock(_mutex);
		// Growing the block list may throw; callers get null instead, as for a refused mapping.
		try
		{
			return take_slot(slot_class);
		}
		catch (std::bad_alloc const&)
		{
			return nullptr;
		}
	}
	const size_t len = get_map_len(nbr_bytes);
	// Rounding up can only end below the request when it overflowed.
	if (len < nbr_bytes)
	{
		return nullptr;
	}
	void* ptr = map(len, nbr_bytes >= HUGE_PAGE_SIZE);
	if (ptr != nullptr)
	{
		fault_in(ptr, len);
	}
	return ptr;
}

void PagePool::give_back(void* ptr, size_t nbr_bytes)
{
	if (ptr == nullptr)
	{
		return;
	}
	const int slot_class = get_slot_class(nbr_bytes);
	if (slot_class >= 0)
	{
		std::lock_guard<std::mutex> lock(_mutex);
		give_back_slot(ptr, slot_class);
		return;
	}
	::munmap(ptr, get_map_len(nbr_bytes));
}

void* PagePool::take_slot(int slot_class)
{
	const size_t slot_size = MIN_SLOT_SIZE << slot_class;
	const int nbr_slots = int(HUGE_PAGE_SIZE / slot_size);
	// 64 KiB slots fill all 32 bits, and shifting a 32-bit value by 32 is undefined, hence the
	// separate case. 1 MiB slots give 2 slots and mask 3.
	const uint32_t full_mask = (nbr_slots >= 32) ? ~uint32_t(0) : (uint32_t(1) << nbr_slots) - 1;
	std::vector<Block>& block_list = _block_list_arr[slot_class];
	Block* block_ptr = nullptr;
	for (Block& block : block_list)
	{
		if (block._used_mask != full_mask)
		{
			block_ptr = &block;
			break;
		}
	}
	if (block_ptr == nullptr)
	{
		// Room first: the push below cannot fail once the block is mapped.
		block_list.reserve(block_list.size() + 1);
		char* base_ptr = static_cast<char*>(map(HUGE_PAGE_SIZE, true));
		if (base_ptr == nullptr)
		{
			return nullptr;
		}
		fault_in(base_ptr, HUGE_PAGE_SIZE);
		block_list.push_back(Block { base_ptr, 0, 0 });
		block_ptr = &block_list.back();
	}
	int slot = 0;
	while ((block_ptr->_used_mask & (uint32_t(1) << slot)) != 0)
	{
		++slot;
	}
	const uint32_t bit = uint32_t(1) << slot;
	char* slot_ptr = block_ptr->_base_ptr + size_t(slot) * slot_size;
	// Fresh pages are already zero, so only a slot handed out before needs clearing.
	if ((block_ptr->_dirty_mask & bit) != 0)
	{
		std::memset(slot_ptr, 0, slot_size);
	}
	block_ptr->_used_mask |= bit;
	// Set on taking, since the holder may write at any time; it stays set after the slot is
	// returned.
	block_ptr->_dirty_mask |= bit;
	return slot_ptr;
}

void PagePool::give_back_slot(void* ptr, int slot_class)
{
	const size_t slot_size = MIN_SLOT_SIZE << slot_class;
	std::vector<Block>& block_list = _block_list_arr[slot_class];
	char* const byte_ptr = static_cast<char*>(ptr);
	for (size_t b = 0; b < block_list.size(); ++b)
	{
		Block& block = block_list[b];
		if (byte_ptr >= block._base_ptr && byte_ptr < block._base_ptr + HUGE_PAGE_SIZE)
		{
			// The offset gives the slot: 393216 bytes into a block of 128 KiB slots is slot 3.
			block._used_mask &= ~(uint32_t(1) << ((byte_ptr - block._base_ptr) / slot_size));
			if (block._used_mask == 0)
			{
				::munmap(block._base_ptr, HUGE_PAGE_SIZE);
				// This invalidates the block reference, so nothing may use it before the return.
				block_list.erase(block_list.begin() + long(b));
			}
			return;
		}
	}
}

// Mapped with room to slide the block onto a 2 MiB boundary when it asks for
// huge pages; the margins go back.
void* PagePool::map(size_t len, bool huge_flag)
{
	const size_t map_len = huge_flag ? len + HUGE_PAGE_SIZE : len;
	void* map_ptr = ::mmap(nullptr, map_len, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
	if (map_ptr == MAP_FAILED)
	{
		return nullptr;
	}
	if (! huge_flag)
	{
		return map_ptr;
	}
	char* const base_ptr = static_cast<char*>(map_ptr);
	const uintptr_t addr = reinterpret_cast<uintptr_t>(base_ptr);
	// An address 4 KiB past a boundary needs a head of 2 MiB - 4 KiB; the outer modulo turns a
	// full 2 MiB into 0 when already aligned.
	const size_t head = (HUGE_PAGE_SIZE - addr % HUGE_PAGE_SIZE) % HUGE_PAGE_SIZE;
	char* const aligned_ptr = base_ptr + head;
	if (head > 0)
	{
		::munmap(base_ptr, head);
	}
	if (map_len - head - len > 0)
	{
		::munmap(aligned_ptr + len, map_len - head - len);
	}
	// Only a hint: without huge pages the block still works, page by page.
	::madvise(aligned_ptr, len, MADV_HUGEPAGE);
	return aligned_ptr;
}

// Whole 4 KiB pages, whole huge pages from 2 MiB on; less than nbr_bytes
// when the rounding overflows.
size_t PagePool::get_map_len(size_t nbr_bytes)
{
	const size_t align = (nbr_bytes >= HUGE_PAGE_SIZE) ? HUGE_PAGE_SIZE : page_size();
	const size_t len = (nbr_bytes + align - 1) / align * align;
	// Keeps 2 MiB in reserve so that the alignment margin added in map cannot overflow.
	return (len > SIZE_MAX - HUGE_PAGE_SIZE) ? 0 : len;
}

// One call for the whole block where the system has it; otherwise one write
// per page, of the zero already there.
void PagePool::fault_in(void* ptr, size_t len)
{
	if (::madvise(ptr, len, MADV_POPULATE_WRITE) == 0)
	{
		return;
	}
	const size_t page = page_size();
	// Volatile keeps the compiler from dropping the stores. They must be writes, as a read may
	// only map the shared zero page.
	volatile char* byte_ptr = static_cast<volatile char*>(ptr);
	for (size_t pos = 0; pos < len; pos += page)
	{
		byte_ptr[pos] = 0;
	}
}

}  // namespace brn::mem
