#pragma once

#include "brn/sys/Interlocked.h"

#include <cstdint>

namespace brn::conc
{

// A pointer and a 32-bit counter replaced together by one 128-bit
// compare-exchange. Every replacement stores the counter plus 1, so a pointer
// that comes back to an old value after other changes no longer matches a stale
// (pointer, counter) pair.
template <class T>
class AtomicPtrIntPair
{
public:
	AtomicPtrIntPair() = default;
	virtual ~AtomicPtrIntPair() = default;

	AtomicPtrIntPair(AtomicPtrIntPair const&) = delete;
	AtomicPtrIntPair& operator=(AtomicPtrIntPair const&) = delete;

	// Only while no other thread can see the object.
	void init(T* ptr, uint32_t count)
	{
		sys::Interlocked::Data128 old;
		sys::Interlocked::exchange_int128(old, _data, make(ptr, count));
	}

	// Each half is read atomically on its own; a pair read in two steps may mix
	// two states, which the compare-exchange that follows then rejects.
	T* get_ptr() const
	{
		return reinterpret_cast<T*>(__atomic_load_n(&_data._lo, __ATOMIC_ACQUIRE));
	}

	uint32_t get_count() const
	{
		return static_cast<uint32_t>(__atomic_load_n(&_data._hi, __ATOMIC_ACQUIRE));
	}

	// Replaces (comparand, count) by (ptr, count + 1). True on success.
	bool cas(T* ptr, T* comparand, uint32_t count)
	{
		const sys::Interlocked::Data128 expected = make(comparand, count);
		sys::Interlocked::Data128 old;
		sys::Interlocked::compare_exchange_int128(old, _data, make(ptr, count + 1), expected);
		return old == expected;
	}

	// Stores ptr with the counter plus 1, whatever was there; previous pointer.
	T* swap(T* ptr)
	{
		for (;;)
		{
			const uint32_t count = get_count();
			T* const old_ptr = get_ptr();
			if (cas(ptr, old_ptr, count))
			{
				return old_ptr;
			}
		}
	}

private:
	static sys::Interlocked::Data128 make(T* ptr, uint32_t count)
	{
		return sys::Interlocked::Data128 { reinterpret_cast<uint64_t>(ptr), count };
	}

	sys::Interlocked::Data128 volatile _data {};
};

}  // namespace brn::conc
