#pragma once

#include <cstdint>

namespace brn::sys
{

// Atomic exchange and compare-exchange, each a full memory barrier.
// The narrow compare-exchanges return the comparand when the swap took place and
// the exchange value when it did not; callers tell success by comparing with
// their comparand. The 128-bit one reports the value actually found instead.
class Interlocked
{
public:
	struct alignas(16) Data128
	{
		uint64_t _lo;
		uint64_t _hi;

		bool operator==(Data128 const& other) const = default;
	};

	static int exchange_int32(int volatile& dest, int excg);
	static int compare_exchange_int32(int volatile& dest, int excg, int comparand);

	static long long exchange_int64(long long volatile& dest, long long excg);
	static long long compare_exchange_int64(long long volatile& dest, long long excg, long long comparand);

	// long is 64 bits wide here: counters and positions of type long use these.
	static long exchange_int64(long volatile& dest, long excg);
	static long compare_exchange_int64(long volatile& dest, long excg, long comparand);

	static void* exchange_ptr(void* volatile& dest, void* excg);
	static void* compare_exchange_ptr(void* volatile& dest, void* excg, void* comparand);

	static void exchange_int128(Data128& old, Data128 volatile& dest, Data128 const& excg);
	static void compare_exchange_int128(Data128& old, Data128 volatile& dest, Data128 const& excg, Data128 const& comparand);

	Interlocked() = delete;

private:
	template <typename T>
	static T cas_result(T volatile& dest, T excg, T comparand)
	{
		return __sync_bool_compare_and_swap(&dest, comparand, excg) ? comparand : excg;
	}

	template <typename T>
	static T exchange_loop(T volatile& dest, T excg)
	{
		T old;
		do
		{
			old = dest;
		}
		while (!__sync_bool_compare_and_swap(&dest, old, excg));
		return old;
	}

	static unsigned __int128 to_u128(Data128 const& d)
	{
		return (static_cast<unsigned __int128>(d._hi) << 64) | d._lo;
	}

	static Data128 from_u128(unsigned __int128 v)
	{
		return Data128 { static_cast<uint64_t>(v), static_cast<uint64_t>(v >> 64) };
	}
};

inline int Interlocked::exchange_int32(int volatile& dest, int excg)
{
	return exchange_loop(dest, excg);
}

inline int Interlocked::compare_exchange_int32(int volatile& dest, int excg, int comparand)
{
	return cas_result(dest, excg, comparand);
}

inline long long Interlocked::exchange_int64(long long volatile& dest, long long excg)
{
	return exchange_loop(dest, excg);
}

inline long long Interlocked::compare_exchange_int64(long long volatile& dest, long long excg, long long comparand)
{
	return cas_result(dest, excg, comparand);
}

inline long Interlocked::exchange_int64(long volatile& dest, long excg)
{
	static_assert(sizeof(long) == 8, "64-bit build expected");
	return exchange_loop(dest, excg);
}

inline long Interlocked::compare_exchange_int64(long volatile& dest, long excg, long comparand)
{
	return cas_result(dest, excg, comparand);
}

inline void* Interlocked::exchange_ptr(void* volatile& dest, void* excg)
{
	return exchange_loop(dest, excg);
}

inline void* Interlocked::compare_exchange_ptr(void* volatile& dest, void* excg, void* comparand)
{
	return cas_result(dest, excg, comparand);
}

inline void Interlocked::compare_exchange_int128(Data128& old, Data128 volatile& dest, Data128 const& excg, Data128 const& comparand)
{
	// cmpxchg16b (-mcx16): the value found is returned whether or not it matched.
	auto volatile* p = reinterpret_cast<unsigned __int128 volatile*>(&dest);
	old = from_u128(__sync_val_compare_and_swap(p, to_u128(comparand), to_u128(excg)));
}

inline void Interlocked::exchange_int128(Data128& old, Data128 volatile& dest, Data128 const& excg)
{
	auto volatile* p = reinterpret_cast<unsigned __int128 volatile*>(&dest);
	const unsigned __int128 n = to_u128(excg);
	unsigned __int128 expected = __sync_val_compare_and_swap(p, 0, 0);
	for (;;)
	{
		const unsigned __int128 found = __sync_val_compare_and_swap(p, expected, n);
		if (found == expected)
		{
			break;
		}
		expected = found;
	}
	old = from_u128(expected);
}

}  // namespace brn::sys
