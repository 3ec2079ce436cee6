#pragma once

#include "brn/conc/AtomicPtr.h"
#include "brn/conc/LockFreeCell.h"
#include "brn/conc/LockFreeStack.h"
#include "brn/sys/CritSec.h"
#include "brn/sys/Mutex.h"

#include <atomic>
#include <cstdint>

namespace brn::conc
{

// Hands out and takes back cells without locking; grows in zones, each half
// again as large as the one before (64, 96, 144, ...), at most 64 zones. Cells
// are freed only by clear_all, so a cell pointer stays readable while the pool
// lives. Only growth takes the mutex.
template <class T>
class CellPool
{
public:
	typedef LockFreeCell<T> CellType;

	static constexpr int MAX_NBR_ZONES = 64;
	static constexpr uint32_t FIRST_ZONE_SIZE = 64;

	CellPool();
	virtual ~CellPool();

	CellPool(CellPool const&) = delete;
	CellPool& operator=(CellPool const&) = delete;

	// Grows until the pool holds at least capacity cells or all zones exist.
	void expand_to(uint32_t capacity);

	// Only when no other thread uses the pool. The pool can grow again.
	void clear_all();

	// A free cell, growing the pool by one zone at a time while none is free.
	// Null once all zones exist and none is free: a caller never spins on a pool
	// that cannot grow.
	CellType* take_cell();
	void put_cell(CellType* cell_ptr);

	int get_nbr_free_cells() const { return _nbr_free_cells.load(); }
	int get_nbr_zones() const { return _nbr_zones.load(); }
	bool has_zone(int index) const { return _zone_arr[index].get() != nullptr; }

	static uint32_t compute_zone_size(int index);
	// Cells in the first nbr_zones zones.
	static uint64_t compute_capacity(int nbr_zones);

private:
	void grow_zones(int nbr_zones);
	void allocate_zone(int index, uint32_t nbr_cells, AtomicPtr<CellType>& slot);

	LockFreeStack<T> _free_stack;
	AtomicPtr<CellType> _zone_arr[MAX_NBR_ZONES];
	std::atomic<int32_t> _nbr_free_cells { 0 };
	std::atomic<int32_t> _nbr_zones { 0 };
	sys::Mutex _zone_mutex;
};

template <class T>
CellPool<T>::CellPool() = default;

template <class T>
CellPool<T>::~CellPool()
{
	clear_all();
}

template <class T>
uint32_t CellPool<T>::compute_zone_size(int index)
{
	uint32_t size = FIRST_ZONE_SIZE;
	for (int i = 0; i < index; ++i)
	{
		size = (size * 3) >> 1;
	}
	return size;
}

template <class T>
uint64_t CellPool<T>::compute_capacity(int nbr_zones)
{
	uint64_t capacity = 0;
	for (int i = 0; i < nbr_zones; ++i)
	{
		capacity += compute_zone_size(i);
	}
	return capacity;
}

template <class T>
void CellPool<T>::expand_to(uint32_t capacity)
{
	int nbr_zones = 0;
	uint64_t acc = 0;
	while (acc < capacity && nbr_zones < MAX_NBR_ZONES)
	{
		acc += compute_zone_size(nbr_zones);
		++ nbr_zones;
	}
	grow_zones(nbr_zones);
}

template <class T>
void CellPool<T>::grow_zones(int nbr_zones)
{
	// Zones that exist already count without being touched.
	for (int index = 0; index < nbr_zones; ++index)
	{
		if (_zone_arr[index].get() == nullptr)
		{
			allocate_zone(index, compute_zone_size(index), _zone_arr[index]);
		}
	}
	int32_t cur = _nbr_zones.load();
	while (cur < nbr_zones && ! _nbr_zones.compare_exchange_weak(cur, nbr_zones))
	{
		continue;
	}
}

template <class T>
void CellPool<T>::allocate_zone(int /*index*/, uint32_t nbr_cells, AtomicPtr<CellType>& slot)
{
	sys::CritSec lock(_zone_mutex, true);
	CellType* const zone_ptr = new CellType [nbr_cells];
	if (! slot.cas(zone_ptr, nullptr))
	{
		delete [] zone_ptr;
		return;
	}
	for (uint32_t i = 0; i < nbr_cells; ++i)
	{
		_free_stack.push(&zone_ptr [i]);
		++ _nbr_free_cells;
	}
}

template <class T>
void CellPool<T>::clear_all()
{
	while (_free_stack.pop() != nullptr)
	{
		continue;
	}
	const int nbr_zones = _nbr_zones.load();
	for (int i = 0; i < nbr_zones; ++i)
	{
		CellType* const zone_ptr = _zone_arr[i].swap(nullptr);
		delete [] zone_ptr;
	}
	_nbr_zones.exchange(0);
	_nbr_free_cells.exchange(0);
}

template <class T>
typename CellPool<T>::CellType* CellPool<T>::take_cell()
{
	for (;;)
	{
		CellType* const cell_ptr = _free_stack.pop();
		if (cell_ptr != nullptr)
		{
			-- _nbr_free_cells;
			return cell_ptr;
		}
		// Read again on every round: a zone another thread added counts, and
		// the growth below always reaches a zone that does not exist yet.
		const int nbr_zones = _nbr_zones.load();
		if (nbr_zones >= MAX_NBR_ZONES)
		{
			return nullptr;
		}
		grow_zones(nbr_zones + 1);
	}
}

template <class T>
void CellPool<T>::put_cell(CellType* cell_ptr)
{
	_free_stack.push(cell_ptr);
	++ _nbr_free_cells;
}

}  // namespace brn::conc
