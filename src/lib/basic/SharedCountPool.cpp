#include "basic/SharedCountPool.h"

#include <cstddef>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PLX_POISON_COUNT(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define PLX_UNPOISON_COUNT(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define PLX_POISON_COUNT(p, n) ((void) (p), (void) (n))
#define PLX_UNPOISON_COUNT(p, n) ((void) (p), (void) (n))
#endif

namespace basic
{

namespace
{

// A free count holds the next free one.
struct CountCell
{
	CountCell* _next_ptr;
};
static_assert(sizeof(CountCell) == sizeof(long) && alignof(CountCell) == alignof(long));

constexpr size_t count_block_size = 16384;

struct CountBlock
{
	// Blocks stay reachable from the list for the leak checker.
	CountBlock* _next_ptr;
	alignas(long) unsigned char _cell_arr[count_block_size - sizeof(CountBlock*)];
};

constexpr size_t nbr_cells_per_block = sizeof(CountBlock::_cell_arr) / sizeof(long);

// Trivially destructible: never gone before the last count.
constinit std::mutex count_mutex;
constinit CountBlock* count_block_list_ptr = nullptr;
constinit CountCell* count_free_list_ptr = nullptr;
constinit size_t count_nbr_fresh = 0;  // cells of the newest block never handed out
constinit size_t count_nbr_live = 0;

// Once no count is held, as when the last instance has closed and the shared
// object is about to be unloaded, the blocks go back: nothing stays behind.
void free_count_blocks()
{
	while (count_block_list_ptr != nullptr)
	{
		CountBlock* const block_ptr = count_block_list_ptr;
		count_block_list_ptr = block_ptr->_next_ptr;
		PLX_UNPOISON_COUNT(block_ptr->_cell_arr, sizeof(block_ptr->_cell_arr));
		delete block_ptr;
	}
	count_free_list_ptr = nullptr;
	count_nbr_fresh = 0;
}

}  // namespace

long* SharedCountPool::take()
{
	void* cell_ptr = nullptr;
	{
		std::lock_guard<std::mutex> lock(count_mutex);
		if (count_free_list_ptr != nullptr)
		{
			CountCell* const free_ptr = count_free_list_ptr;
			PLX_UNPOISON_COUNT(free_ptr, sizeof(long));
			count_free_list_ptr = free_ptr->_next_ptr;
			cell_ptr = free_ptr;
		}
		else
		{
			if (count_nbr_fresh == 0)
			{
				CountBlock* const block_ptr = new CountBlock;
				block_ptr->_next_ptr = count_block_list_ptr;
				count_block_list_ptr = block_ptr;
				count_nbr_fresh = nbr_cells_per_block;
				PLX_POISON_COUNT(block_ptr->_cell_arr, sizeof(block_ptr->_cell_arr));
			}
			// In order, so the block's pages are touched only as counts are taken.
			cell_ptr = count_block_list_ptr->_cell_arr + (nbr_cells_per_block - count_nbr_fresh) * sizeof(long);
			--count_nbr_fresh;
			PLX_UNPOISON_COUNT(cell_ptr, sizeof(long));
		}
		++count_nbr_live;
	}
	return new (cell_ptr) long(1);
}

void SharedCountPool::give_back(long* count_ptr)
{
	if (count_ptr == nullptr)
	{
		return;
	}
	std::lock_guard<std::mutex> lock(count_mutex);
	CountCell* const cell_ptr = new (count_ptr) CountCell { count_free_list_ptr };
	count_free_list_ptr = cell_ptr;
	PLX_POISON_COUNT(cell_ptr, sizeof(long));
	--count_nbr_live;
	if (count_nbr_live == 0)
	{
		free_count_blocks();
	}
}

}  // namespace basic
