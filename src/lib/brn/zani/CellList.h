/*
 * Keeps records in a circular, doubly linked chain of pooled cells closed by a sentinel inside the
 * list. The sentinel is both the end position and the neighbour of the first and last cells, so
 * linking needs no null tests. insert takes a cell from the shared pool and builds the record in
 * it; erase destroys records and gives their cells back.
 */
#pragma once

#include "brn/zani/CellGeneric.h"
#include "brn/zani/CellListIteratorBase.h"
#include "brn/zani/CellPoolWrapper.h"

#include <cstddef>
#include <new>

namespace brn::zani
{

// Doubly linked list of records kept in pooled cells, so that adding and
// dropping records does not allocate once the pool has grown. Video thread.
template <class R>
class CellList
{
	static_assert(sizeof(R) <= CellGeneric::STORAGE_SIZE, "record too large for a cell");
	static_assert(alignof(R) <= CellGeneric::STORAGE_ALIGN, "record alignment above a cell's");

public:
	typedef CellListIteratorBase<R, CellGeneric> iterator;

	CellList();
	virtual ~CellList() { clear(); }

	// The end cells point at this object's own sentinel, so a member-wise copy would link into the
	// wrong list.
	CellList(CellList const&) = delete;
	CellList& operator=(CellList const&) = delete;

	iterator begin() { return iterator(_sentinel.get_child()); }
	iterator end() { return iterator(&_sentinel); }
	bool empty() const { return _sentinel.get_child() == &_sentinel; }
	// front and back need a non-empty list: the sentinel's storage never holds a record.
	R& front() { return *begin(); }
	R& back() { return *iterator(_sentinel.get_prev()); }

	iterator insert(iterator pos, R const& r);
	void push_back(R const& r) { insert(end(), r); }
	iterator erase(iterator first, iterator last);
	void clear() { erase(begin(), end()); }

private:
	CellGeneric _sentinel;
};

template <class R>
CellList<R>::CellList()
{
	// An empty list is the sentinel linked to itself both ways, which is what empty() tests.
	_sentinel.connect(&_sentinel);
	_sentinel.set_prev(&_sentinel);
}

// Inserts before pos, so end() appends. Other iterators stay valid, since no record moves.
template <class R>
typename CellList<R>::iterator CellList<R>::insert(iterator pos, R const& r)
{
	CellGeneric* const cell_ptr = CellPoolWrapper::use_instance().use().take_cell();
	try
	{
		// The record is copied before any link changes: if its constructor throws, the cell goes
		// back and the list is as it was.
		new (cell_ptr->use_storage()) R(r);
	}
	catch (...)
	{
		CellPoolWrapper::use_instance().use().return_cell(*cell_ptr);
		throw;
	}
	CellGeneric* const next_ptr = pos.get_cell();
	CellGeneric* const prev_ptr = next_ptr->get_prev();
	cell_ptr->connect(next_ptr);
	cell_ptr->set_prev(prev_ptr);
	prev_ptr->connect(cell_ptr);
	next_ptr->set_prev(cell_ptr);
	return iterator(cell_ptr);
}

// Drops the records from first up to, but not including, last. The range is unlinked as a whole,
// then its cells are walked.
template <class R>
typename CellList<R>::iterator CellList<R>::erase(iterator first, iterator last)
{
	// Also lets an empty list be cleared or destroyed without touching the pool.
	if (first == last)
	{
		return last;
	}
	CellGeneric* const before_ptr = first.get_cell()->get_prev();
	before_ptr->connect(last.get_cell());
	last.get_cell()->set_prev(before_ptr);
	CellPoolWrapper::Pool& pool = CellPoolWrapper::use_instance().use();
	CellGeneric* cell_ptr = first.get_cell();
	while (cell_ptr != last.get_cell())
	{
		// Read before the cell is returned, because the pool's free list reuses the next link.
		CellGeneric* const next_ptr = cell_ptr->get_child();
		static_cast<R*>(cell_ptr->use_storage())->~R();
		pool.return_cell(*cell_ptr);
		cell_ptr = next_ptr;
	}
	return last;
}

}  // namespace brn::zani
