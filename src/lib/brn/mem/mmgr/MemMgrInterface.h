#pragma once

namespace brn::mem::mmgr
{

// A source of raw blocks for pools that count or bound what they take.
class MemMgrInterface
{
public:
	virtual ~MemMgrInterface() = default;

	void* allocate_bytes(int size) { return do_allocate_bytes(size); }
	void deallocate_bytes(void* ptr) { do_deallocate_bytes(ptr); }
	int get_total_mem() const { return do_get_total_mem(); }
	int get_allocated_mem() const { return do_get_allocated_mem(); }

private:
	virtual void* do_allocate_bytes(int size) = 0;
	virtual void do_deallocate_bytes(void* ptr) = 0;
	virtual int do_get_total_mem() const = 0;
	virtual int do_get_allocated_mem() const = 0;
};

}  // namespace brn::mem::mmgr
