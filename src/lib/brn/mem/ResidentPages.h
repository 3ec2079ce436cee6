#pragma once

#include <cstddef>

namespace brn::mem
{

// Owner of a block of zeroed memory from the page pool (PagePool), all of it
// faulted in before allocate() returns, so the thread that later writes it
// never takes a page fault. Allocation only off the audio thread.
class ResidentPages
{
public:
	ResidentPages() = default;
	virtual ~ResidentPages() { release(); }

	ResidentPages(ResidentPages const&) = delete;
	ResidentPages& operator=(ResidentPages const&) = delete;

	// Drops the current block and takes one of nbr_bytes, all zero. 0, or -1
	// when the system refuses (the object is then empty).
	int allocate(size_t nbr_bytes);
	void release();

	void* data() const { return _data_ptr; }
	// The bytes asked for at the last allocate(), 0 when empty.
	size_t size() const { return _size; }

private:
	void* _data_ptr = nullptr;
	size_t _size = 0;
};

}  // namespace brn::mem
