#include "brn/mem/ResidentPages.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace brn::mem
{

int ResidentPages::allocate(size_t nbr_bytes)
{
	release();
	if (nbr_bytes == 0)
	{
		return 0;
	}
	const size_t page = size_t(::sysconf(_SC_PAGESIZE));
	const bool huge_flag = (nbr_bytes >= HUGE_PAGE_SIZE);
	const size_t align = huge_flag ? HUGE_PAGE_SIZE : page;
	const size_t len = (nbr_bytes + align - 1) / align * align;
	// Mapped with room to slide the block onto the boundary; the margins go back.
	const size_t map_len = huge_flag ? len + HUGE_PAGE_SIZE : len;
	if (map_len < nbr_bytes)
	{
		return -1;
	}
	void* map_ptr = ::mmap(nullptr, map_len, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
	if (map_ptr == MAP_FAILED)
	{
		return -1;
	}
	char* base_ptr = static_cast<char*>(map_ptr);
	if (huge_flag)
	{
		const uintptr_t addr = reinterpret_cast<uintptr_t>(base_ptr);
		char* aligned_ptr = base_ptr + ((HUGE_PAGE_SIZE - addr % HUGE_PAGE_SIZE) % HUGE_PAGE_SIZE);
		const size_t head = size_t(aligned_ptr - base_ptr);
		if (head > 0)
		{
			::munmap(base_ptr, head);
		}
		const size_t tail = map_len - head - len;
		if (tail > 0)
		{
			::munmap(aligned_ptr + len, tail);
		}
		base_ptr = aligned_ptr;
		// Only a hint: without huge pages the block still works, page by page.
		::madvise(base_ptr, len, MADV_HUGEPAGE);
	}
	fault_in(base_ptr, len);
	_map_ptr = base_ptr;
	_map_len = len;
	_size = nbr_bytes;
	return 0;
}

void ResidentPages::release()
{
	if (_map_ptr != nullptr)
	{
		::munmap(_map_ptr, _map_len);
	}
	_map_ptr = nullptr;
	_map_len = 0;
	_size = 0;
}

// One call for the whole block where the system has it; otherwise one write
// per page, of the zero already there.
void ResidentPages::fault_in(void* ptr, size_t len)
{
	if (::madvise(ptr, len, MADV_POPULATE_WRITE) == 0)
	{
		return;
	}
	const size_t page = size_t(::sysconf(_SC_PAGESIZE));
	volatile char* byte_ptr = static_cast<volatile char*>(ptr);
	for (size_t pos = 0; pos < len; pos += page)
	{
		byte_ptr[pos] = 0;
	}
}

}  // namespace brn::mem
