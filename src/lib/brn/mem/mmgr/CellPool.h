#pragma once

#include "brn/mem/mmgr/MemMgrInterface.h"

#include <cstdint>
#include <new>
#include <vector>

namespace brn::mem::mmgr
{

// Single-thread pool of fixed cells that link through connect/get_child. Zones
// grow by half the capacity plus one; their memory comes from the manager and
// goes back only in erase_all_zones, so recycled cells cost no allocation.
template <class T>
class CellPool
{
public:
	class ZoneDesc
	{
	public:
		T* _cell_ptr = nullptr;
		uint32_t _size = 0;
		uint32_t _used = 0;
	};

	explicit CellPool(MemMgrInterface& mem_mgr) : _mem_mgr(mem_mgr) {}
	virtual ~CellPool() { erase_all_zones(); }

	CellPool(CellPool const&) = delete;
	CellPool& operator=(CellPool const&) = delete;

	// Throws std::bad_alloc when the manager gives no memory for a new zone.
	T* take_cell();
	void return_cell(T& cell);
	void erase_all_zones();

	uint32_t get_capacity() const { return _capacity; }
	std::vector<ZoneDesc> const& get_zones() const { return _zone_arr; }

private:
	void add_zone();

	MemMgrInterface& _mem_mgr;
	std::vector<ZoneDesc> _zone_arr;
	T* _free_ptr = nullptr;
	uint32_t _capacity = 0;
};

template <class T>
T* CellPool<T>::take_cell()
{
	if (_free_ptr != nullptr)
	{
		T* const cell_ptr = _free_ptr;
		_free_ptr = static_cast<T*>(cell_ptr->get_child());
		cell_ptr->connect(nullptr);
		return cell_ptr;
	}
	if (_zone_arr.empty() || _zone_arr.back()._used == _zone_arr.back()._size)
	{
		add_zone();
	}
	ZoneDesc& zone = _zone_arr.back();
	T* const cell_ptr = new (zone._cell_ptr + zone._used) T;
	++ zone._used;
	return cell_ptr;
}

template <class T>
void CellPool<T>::return_cell(T& cell)
{
	cell.connect(_free_ptr);
	_free_ptr = &cell;
}

template <class T>
void CellPool<T>::add_zone()
{
	const uint32_t size = _capacity / 2 + 1;
	void* const mem_ptr = _mem_mgr.allocate_bytes(static_cast<int>(size * sizeof(T)));
	if (mem_ptr == nullptr)
	{
		throw std::bad_alloc();
	}
	ZoneDesc zone;
	zone._cell_ptr = static_cast<T*>(mem_ptr);
	zone._size = size;
	_zone_arr.push_back(zone);
	_capacity += size;
}

template <class T>
void CellPool<T>::erase_all_zones()
{
	for (ZoneDesc& zone : _zone_arr)
	{
		for (uint32_t i = 0; i < zone._used; ++i)
		{
			zone._cell_ptr [i].~T();
		}
		_mem_mgr.deallocate_bytes(zone._cell_ptr);
	}
	_zone_arr.clear();
	_free_ptr = nullptr;
	_capacity = 0;
}

}  // namespace brn::mem::mmgr
