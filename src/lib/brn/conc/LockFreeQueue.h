#pragma once

#include "brn/conc/AtomicPtrIntPair.h"
#include "brn/conc/LockFreeCell.h"

namespace brn::conc
{

// Lock-free first-in-first-out queue of cells for any number of producers and
// consumers. The queue hands back the queued cell itself, never a copy. The
// last cell of the list can only leave once another follows it, so the queue
// keeps a dummy cell of its own and sends it to the back whenever it reaches
// the front; every real cell thus eventually has a successor.
template <class T>
class LockFreeQueue
{
public:
	typedef LockFreeCell<T> CellType;

	LockFreeQueue();
	virtual ~LockFreeQueue() = default;

	LockFreeQueue(LockFreeQueue const&) = delete;
	LockFreeQueue& operator=(LockFreeQueue const&) = delete;

	// Appends one cell. Callers clear its link first (a cell hanging behind it
	// would be passed over by later enqueuers).
	void enqueue_chain(CellType* cell_ptr);

	// The oldest cell, owned by the caller from then on; null when empty.
	CellType* dequeue();

private:
	AtomicPtrIntPair<CellType> _head;
	AtomicPtrIntPair<CellType> _tail;
	CellType _dummy;
};

template <class T>
LockFreeQueue<T>::LockFreeQueue()
{
	_dummy._next.init(nullptr, 0);
	_head.init(&_dummy, 0);
	_tail.init(&_dummy, 0);
}

template <class T>
void LockFreeQueue<T>::enqueue_chain(CellType* cell_ptr)
{
	for (;;)
	{
		const uint32_t tail_cnt = _tail.get_count();
		CellType* const last_ptr = _tail.get_ptr();
		const uint32_t link_cnt = last_ptr->_next.get_count();
		CellType* const next_ptr = last_ptr->_next.get_ptr();
		// Unchanged tail: the link was read while last was still in this queue,
		// so its counter tells whether the cell has been recycled since.
		if (_tail.get_count() != tail_cnt)
		{
			continue;
		}
		if (next_ptr == nullptr)
		{
			if (last_ptr->_next.cas(cell_ptr, nullptr, link_cnt))
			{
				_tail.cas(cell_ptr, last_ptr, tail_cnt);
				return;
			}
		}
		else
		{
			// Another enqueuer linked its cell but has not moved the tail yet.
			_tail.cas(next_ptr, last_ptr, tail_cnt);
		}
	}
}

template <class T>
typename LockFreeQueue<T>::CellType* LockFreeQueue<T>::dequeue()
{
	for (;;)
	{
		const uint32_t head_cnt = _head.get_count();
		const uint32_t tail_cnt = _tail.get_count();
		CellType* const head_ptr = _head.get_ptr();
		CellType* const next_ptr = head_ptr->_next.get_ptr();
		if (_head.get_count() != head_cnt)
		{
			continue;
		}
		if (head_ptr == _tail.get_ptr())
		{
			if (next_ptr == nullptr)
			{
				return nullptr;
			}
			_tail.cas(next_ptr, head_ptr, tail_cnt);
			continue;
		}
		if (next_ptr == nullptr)
		{
			continue;
		}
		if (! _head.cas(next_ptr, head_ptr, head_cnt))
		{
			continue;
		}
		if (head_ptr == &_dummy)
		{
			_dummy._next.swap(nullptr);
			enqueue_chain(&_dummy);
			continue;
		}
		return head_ptr;
	}
}

}  // namespace brn::conc
