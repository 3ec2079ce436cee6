/*
 * Serves heap blocks that carry their own size in front, so that freeing one can lower the
 * counters without being told the size. The counters leave out the header.
 */
#include "brn/zani/MemMgrAutoGrow.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace brn::zani
{

namespace
{

// The header keeps the block aligned for any type, cells included.
constexpr size_t HEADER_SIZE = alignof(std::max_align_t);

}  // namespace

void* MemMgrAutoGrow::do_allocate_bytes(int size)
{
	if (size < 0)
	{
		return nullptr;
	}
	// With a 16-byte header, a request for 100 bytes takes 116 and the caller gets the address 16
	// bytes in. A request for 0 still yields a non-null pointer.
	unsigned char* const block_ptr = static_cast<unsigned char*>(std::malloc(HEADER_SIZE + static_cast<size_t>(size)));
	if (block_ptr == nullptr)
	{
		return nullptr;
	}
	const int32_t size32 = size;
	std::memcpy(block_ptr, &size32, sizeof(size32));
	_total_mem += size;
	_allocated_mem += size;
	return block_ptr + HEADER_SIZE;
}

void MemMgrAutoGrow::do_deallocate_bytes(void* ptr)
{
	if (ptr == nullptr)
	{
		return;
	}
	// Steps back to the address malloc returned; only pointers from do_allocate_bytes may come
	// here.
	unsigned char* const block_ptr = static_cast<unsigned char*>(ptr) - HEADER_SIZE;
	int32_t size32 = 0;
	std::memcpy(&size32, block_ptr, sizeof(size32));
	_total_mem -= size32;
	_allocated_mem -= size32;
	std::free(block_ptr);
}

}  // namespace brn::zani
