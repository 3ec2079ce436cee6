#pragma once

#include "brn/sys/Interlocked.h"

namespace brn::conc
{

// A pointer read plainly (an acquiring load) and written only by atomic
// exchange or compare-exchange.
template <class T>
class AtomicPtr
{
public:
	AtomicPtr() = default;
	explicit AtomicPtr(T* ptr) : _ptr(ptr) {}
	virtual ~AtomicPtr() = default;

	AtomicPtr(AtomicPtr const&) = delete;
	AtomicPtr& operator=(AtomicPtr const&) = delete;

	T* get() const
	{
		return static_cast<T*>(__atomic_load_n(&_ptr, __ATOMIC_ACQUIRE));
	}

	// Previous value.
	T* swap(T* ptr)
	{
		return static_cast<T*>(sys::Interlocked::exchange_ptr(_ptr, ptr));
	}

	// True when the stored value was the comparand and is now ptr; ptr must
	// differ from the comparand.
	bool cas(T* ptr, T* comparand)
	{
		return sys::Interlocked::compare_exchange_ptr(_ptr, ptr, comparand) == comparand;
	}

private:
	void* volatile _ptr = nullptr;
};

}  // namespace brn::conc
