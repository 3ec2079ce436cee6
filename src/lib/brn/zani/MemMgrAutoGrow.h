#pragma once

#include "brn/mem/mmgr/MemMgrInterface.h"

#include <cstdint>

namespace brn::zani
{

// Heap blocks with a size header, so what is in use can be counted.
class MemMgrAutoGrow
:	public mem::mmgr::MemMgrInterface
{
public:
	MemMgrAutoGrow() = default;
	~MemMgrAutoGrow() override = default;

private:
	void* do_allocate_bytes(int size) override;
	void do_deallocate_bytes(void* ptr) override;
	int do_get_total_mem() const override { return _total_mem; }
	int do_get_allocated_mem() const override { return _allocated_mem; }

	int32_t _total_mem = 0;
	int32_t _allocated_mem = 0;
};

}  // namespace brn::zani
