/*
 * Checks a ring queue on one thread for capacity and order, then between one pushing and one
 * popping thread. A push into a full ring or a pop from an empty one returns false, so both
 * threads retry until the call succeeds.
 */
#include "basic/LockFreeRingFifo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

TEST(basic_LockFreeRingFifo, a_ring_of_128_holds_127_messages_in_order)
{
	basic::LockFreeRingFifo<long> fifo(128);
	long v = -1;
	EXPECT_FALSE(fifo.pop(v));
	EXPECT_EQ(-1, v);

	for (long i = 0; i < 127; ++i)
	{
		ASSERT_TRUE(fifo.push(i)) << i;
	}
	EXPECT_TRUE(fifo.is_full());
	EXPECT_FALSE(fifo.push(999));

	ASSERT_TRUE(fifo.pop(v));
	EXPECT_EQ(0, v);
	// One pop frees one place: 127 goes in and 128 is refused again.
	EXPECT_TRUE(fifo.push(127));
	EXPECT_FALSE(fifo.push(128));

	for (long i = 1; i <= 127; ++i)
	{
		ASSERT_TRUE(fifo.pop(v));
		EXPECT_EQ(i, v);
	}
	EXPECT_TRUE(fifo.is_empty());
	EXPECT_FALSE(fifo.pop(v));
}

TEST(basic_LockFreeRingFifo, messages_cross_two_threads_whole_and_in_order)
{
	struct Msg { long _a; long _b; };
	constexpr long nbr_msg = 50000;
	basic::LockFreeRingFifo<Msg> fifo(64);

	std::thread producer([&] {
		for (long i = 0; i < nbr_msg; )
		{
			if (fifo.push(Msg { i, ~i }))
			{
				++i;
			}
		}
	});
	long expected = 0;
	long nbr_bad = 0;
	while (expected < nbr_msg)
	{
		Msg m;
		if (fifo.pop(m))
		{
			// The second field is the complement of the first, so a half-written message shows as
			// a mismatch.
			nbr_bad += (m._a != expected || m._b != ~expected) ? 1 : 0;
			++expected;
		}
	}
	producer.join();
	EXPECT_EQ(0, nbr_bad);
	EXPECT_TRUE(fifo.is_empty());
}

}  // namespace
