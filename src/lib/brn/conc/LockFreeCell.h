#pragma once

#include "brn/conc/AtomicPtrIntPair.h"

namespace brn::conc
{

// Intrusive node of the lock-free stack and queue: the link to the next cell,
// then the value. A value never leaves its cell; the cell itself travels.
//
// The link is counted like the queue's ends: an enqueuer that read a cell as
// the tail before the cell was dequeued and recycled must not be able to hook
// its message behind the recycled cell, which a bare pointer compared with null
// would allow (the message would be lost).
template <class T>
class LockFreeCell
{
public:
	AtomicPtrIntPair<LockFreeCell<T>> _next;
	T _val {};
};

}  // namespace brn::conc
