#pragma once

#include <cstddef>

namespace brn::mem
{

// A block of zeroed pages straight from the system, all of them faulted in
// before allocate() returns, so the thread that later writes them never
// takes a page fault. Blocks of 2 MiB and more start on a 2 MiB boundary and
// ask for huge pages: a few faults instead of one per 4 KiB page.
class ResidentPages
{
public:
	static constexpr size_t HUGE_PAGE_SIZE = size_t(1) << 21;

	ResidentPages() = default;
	virtual ~ResidentPages() { release(); }

	ResidentPages(ResidentPages const&) = delete;
	ResidentPages& operator=(ResidentPages const&) = delete;

	// Drops the current block and maps one of at least nbr_bytes, all zero.
	// 0, or -1 when the system refuses (the object is then empty).
	int allocate(size_t nbr_bytes);
	void release();

	void* data() const { return _map_ptr; }
	// The bytes asked for at the last allocate(), 0 when empty.
	size_t size() const { return _size; }

private:
	static void fault_in(void* ptr, size_t len);

	void* _map_ptr = nullptr;
	size_t _map_len = 0;
	size_t _size = 0;
};

}  // namespace brn::mem
