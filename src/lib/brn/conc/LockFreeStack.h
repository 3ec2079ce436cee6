#pragma once

#include "brn/conc/AtomicPtrIntPair.h"
#include "brn/conc/LockFreeCell.h"

namespace brn::conc
{

// Lock-free stack of cells; any number of threads may push and pop at once.
// Cells must outlive the stack's use of them (pools never free theirs), since a
// popping thread may still read the link of a cell another thread just took.
template <class T>
class LockFreeStack
{
public:
	typedef LockFreeCell<T> CellType;

	LockFreeStack() { _top.init(nullptr, 0); }
	virtual ~LockFreeStack() = default;

	LockFreeStack(LockFreeStack const&) = delete;
	LockFreeStack& operator=(LockFreeStack const&) = delete;

	// Null when empty. The taken cell's link is cleared.
	CellType* pop()
	{
		for (;;)
		{
			const uint32_t count = _top.get_count();
			CellType* const top_ptr = _top.get_ptr();
			if (top_ptr == nullptr)
			{
				return nullptr;
			}
			CellType* const next_ptr = top_ptr->_next.get_ptr();
			if (_top.cas(next_ptr, top_ptr, count))
			{
				top_ptr->_next.swap(nullptr);
				return top_ptr;
			}
		}
	}

	void push(CellType* cell_ptr)
	{
		for (;;)
		{
			const uint32_t count = _top.get_count();
			CellType* const top_ptr = _top.get_ptr();
			cell_ptr->_next.swap(top_ptr);
			if (_top.cas(cell_ptr, top_ptr, count))
			{
				return;
			}
		}
	}

	bool is_empty() const { return _top.get_ptr() == nullptr; }

private:
	AtomicPtrIntPair<CellType> _top;
};

}  // namespace brn::conc
