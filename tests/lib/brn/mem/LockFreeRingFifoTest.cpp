/*
 * Checks a ring buffer that hands out contiguous blocks for writing and reading. A caller asks for
 * a block and its length, touches at most that many elements, then advances the matching position.
 * One slot stays free so that equal positions can only mean empty, which leaves 63 usable places
 * out of 64. The last test runs this protocol with one producer and one consumer thread.
 */
#include "brn/mem/LockFreeRingFifo.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using brn::mem::LockFreeRingFifo;

namespace
{

// Moves both positions to the given places without writing elements.
void place(LockFreeRingFifo<int>& fifo, long write, long read)
{
	// Positions only move forward, so a target behind the current place is reached by wrapping;
	// adding the size first keeps the left side of the modulo from going negative.
	fifo.advance_write_pos((write - fifo.get_write_pos() + fifo.get_size()) % fifo.get_size());
	fifo.advance_read_pos((read - fifo.get_read_pos() + fifo.get_size()) % fifo.get_size());
}

}  // namespace

TEST(LockFreeRingFifo, new_fifo_is_empty_with_size_minus_one_free)
{
	LockFreeRingFifo<int> fifo(64);
	long len = -1;
	fifo.use_data_block_read(len);
	EXPECT_EQ(0, len);
	fifo.use_data_block_write(len);
	EXPECT_EQ(63, len);
	EXPECT_TRUE(fifo.is_empty());
}

TEST(LockFreeRingFifo, full_after_size_minus_one_writes)
{
	LockFreeRingFifo<int> fifo(64);
	for (int i = 0; i < 63; ++i)
	{
		long len = 0;
		int* p = fifo.use_data_block_write(len);
		// Must stop the test here, since the next line writes through p.
		ASSERT_GE(len, 1);
		*p = i;
		fifo.advance_write_pos(1);
	}
	EXPECT_TRUE(fifo.is_full());
	EXPECT_EQ(63, fifo.get_nbr_elt());
	long len = -1;
	fifo.use_data_block_write(len);
	EXPECT_EQ(0, len);
}

TEST(LockFreeRingFifo, block_lengths_across_wrap_around)
{
	struct Case { long write; long read; long len_write; long len_read; long nbr_elt; };
	// With write 5 and read 60, the free run is 5 to 58, 54 slots, because slot 59 stays empty.
	// Reading gets 60 to 63, 4 elements, before the wrap, though 4 + 5 = 9 are stored.
	const Case cases[] = {
		{ 60, 10, 4, 50, 50 },
		{ 5, 60, 54, 4, 9 },
		{ 0, 0, 63, 0, 0 },
		{ 63, 0, 0, 63, 63 },
		{ 10, 11, 0, 53, 63 },
		{ 63, 63, 1, 0, 0 },
	};
	for (auto const& c : cases)
	{
		LockFreeRingFifo<int> fifo(64);
		place(fifo, c.write, c.read);
		long lw = -1;
		long lr = -1;
		int* pw = fifo.use_data_block_write(lw);
		int const* pr = fifo.use_data_block_read(lr);
		EXPECT_EQ(c.len_write, lw) << c.write << "/" << c.read;
		EXPECT_EQ(c.len_read, lr) << c.write << "/" << c.read;
		EXPECT_EQ(c.nbr_elt, fifo.get_nbr_elt()) << c.write << "/" << c.read;
		EXPECT_EQ(pr + (c.write - c.read), pw);
	}
}

TEST(LockFreeRingFifo, two_threads_lose_and_reorder_nothing)
{
	constexpr long nbr_items = 200000;
	LockFreeRingFifo<long> fifo(64);
	std::vector<long> received;
	received.reserve(nbr_items);

	std::thread producer([&] {
		long next = 0;
		while (next < nbr_items)
		{
			long len = 0;
			long* p = fifo.use_data_block_write(len);
			const long n = std::min(len, nbr_items - next);
			for (long i = 0; i < n; ++i)
			{
				p[i] = next++;
			}
			if (n > 0)
			{
				// The position moves only after the elements are written, as the consumer may read
				// them from then on.
				fifo.advance_write_pos(n);
			}
			else
			{
				std::this_thread::yield();
			}
		}
	});
	std::thread consumer([&] {
		while (static_cast<long>(received.size()) < nbr_items)
		{
			long len = 0;
			long const* p = fifo.use_data_block_read(len);
			for (long i = 0; i < len; ++i)
			{
				received.push_back(p[i]);
			}
			if (len > 0)
			{
				// Advancing gives the slots back to the producer, so the copies have to be made
				// first.
				fifo.advance_read_pos(len);
			}
			else
			{
				std::this_thread::yield();
			}
		}
	});
	producer.join();
	consumer.join();

	ASSERT_EQ(nbr_items, static_cast<long>(received.size()));
	for (long i = 0; i < nbr_items; ++i)
	{
		ASSERT_EQ(i, received[i]);
	}
	EXPECT_TRUE(fifo.is_empty());
}
