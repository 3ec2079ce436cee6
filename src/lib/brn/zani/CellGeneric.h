#pragma once

#include <cstddef>

namespace brn::zani
{

// One cell of a keyframe list: storage for one record and two links. The
// free list of the pool reuses the next link.
class CellGeneric
{
public:
	static constexpr size_t STORAGE_SIZE = 1024;
	static constexpr size_t STORAGE_ALIGN = alignof(std::max_align_t);

	CellGeneric() = default;
	virtual ~CellGeneric() = default;

	CellGeneric(CellGeneric const&) = delete;
	CellGeneric& operator=(CellGeneric const&) = delete;

	void connect(CellGeneric* next_ptr) { _next_ptr = next_ptr; }
	CellGeneric* get_child() const { return _next_ptr; }
	void set_prev(CellGeneric* prev_ptr) { _prev_ptr = prev_ptr; }
	CellGeneric* get_prev() const { return _prev_ptr; }

	void* use_storage() { return _storage; }
	void const* use_storage() const { return _storage; }

private:
	alignas(STORAGE_ALIGN) unsigned char _storage [STORAGE_SIZE];
	CellGeneric* _next_ptr = nullptr;
	CellGeneric* _prev_ptr = nullptr;
};

}  // namespace brn::zani
