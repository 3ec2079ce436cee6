/*
 * Checks a first-in, first-out queue and a last-in, first-out stack that link cells supplied by
 * the caller, first on one thread and then under contention. In the large queue test, cells circle
 * from the pool through producers, queue and consumers back to the pool. Sums, per-producer order
 * and final cell counts then reveal lost, repeated or reordered cells.
 */
#include "brn/conc/CellPool.h"
#include "brn/conc/LockFreeQueue.h"
#include "brn/conc/LockFreeStack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using brn::conc::CellPool;
using brn::conc::LockFreeCell;
using brn::conc::LockFreeQueue;
using brn::conc::LockFreeStack;

namespace
{

typedef LockFreeCell<int> Cell;

constexpr int NBR_THREADS = 8;

}  // namespace

TEST(LockFreeQueue, hands_back_the_queued_cells_first_in_first_out)
{
	LockFreeQueue<int> queue;
	EXPECT_EQ(nullptr, queue.dequeue());

	Cell a;
	Cell b;
	a._val = 1;
	b._val = 2;
	queue.enqueue_chain(&a);
	queue.enqueue_chain(&b);
	EXPECT_EQ(&a, queue.dequeue());
	EXPECT_EQ(&b, queue.dequeue());
	EXPECT_EQ(nullptr, queue.dequeue());

	// The only queued cell leaves too (the dummy goes behind it first), and the
	// queue keeps working with recycled cells.
	for (int round = 0; round < 3; ++round)
	{
		// The link is emptied first so that the recycled cell goes in as a chain of one; the
		// producers below do the same.
		a._next.swap(nullptr);
		queue.enqueue_chain(&a);
		EXPECT_EQ(&a, queue.dequeue());
		EXPECT_EQ(nullptr, queue.dequeue());
	}
}

TEST(LockFreeStack, last_in_first_out_and_clears_the_link)
{
	LockFreeStack<int> stack;
	EXPECT_EQ(nullptr, stack.pop());
	Cell a;
	Cell b;
	stack.push(&a);
	stack.push(&b);
	EXPECT_EQ(&b, stack.pop());
	// While stacked, b was linked to a; pop must cut that link before handing b out.
	EXPECT_EQ(nullptr, b._next.get_ptr());
	EXPECT_EQ(&a, stack.pop());
	EXPECT_EQ(nullptr, stack.pop());
	EXPECT_TRUE(stack.is_empty());
}

// Producers take cells from a shared pool and queue them, consumers dequeue
// and put them back, all at once; every message arrives exactly once and in
// its producer's order, and no cell is lost.
TEST(LockFreeQueue, eight_threads_through_pool_and_queue_lose_nothing)
{
	constexpr int NBR_PRODUCERS = NBR_THREADS / 2;
	constexpr int NBR_CONSUMERS = NBR_THREADS - NBR_PRODUCERS;
	constexpr int NBR_MSG = 20000;

	CellPool<int> pool;
	pool.expand_to(64);
	LockFreeQueue<int> queue;
	std::atomic<int> nbr_received { 0 };
	// Each consumer writes only its own row, so no lock is needed, and -1 lies below the first
	// message number 0.
	std::vector<std::vector<int>> last_seen(NBR_CONSUMERS, std::vector<int>(NBR_PRODUCERS, -1));
	std::atomic<bool> order_ok { true };
	std::atomic<long> sum { 0 };

	std::vector<std::thread> thread_arr;
	for (int p = 0; p < NBR_PRODUCERS; ++p)
	{
		thread_arr.emplace_back([&, p] () {
			for (int i = 0; i < NBR_MSG; ++i)
			{
				Cell* cell_ptr = pool.take_cell();
				ASSERT_NE(nullptr, cell_ptr);
				// Producer and message number share one int: message 5 of producer 2 is 40005,
				// which divides by 20000 into 2 with remainder 5.
				cell_ptr->_val = p * NBR_MSG + i;
				cell_ptr->_next.swap(nullptr);
				queue.enqueue_chain(cell_ptr);
			}
		});
	}
	for (int c = 0; c < NBR_CONSUMERS; ++c)
	{
		thread_arr.emplace_back([&, c] () {
			while (nbr_received.load() < NBR_PRODUCERS * NBR_MSG)
			{
				Cell* cell_ptr = queue.dequeue();
				if (cell_ptr == nullptr)
				{
					std::this_thread::yield();
					continue;
				}
				// The value must be read before the cell goes back, because a producer may take
				// the cell and overwrite it at once.
				const int v = cell_ptr->_val;
				pool.put_cell(cell_ptr);
				const int p = v / NBR_MSG;
				// One consumer sees each producer's messages in increasing order.
				if (v % NBR_MSG <= last_seen [c] [p])
				{
					order_ok = false;
				}
				last_seen [c] [p] = v % NBR_MSG;
				sum += v;
				++ nbr_received;
			}
		});
	}
	for (auto& t : thread_arr)
	{
		t.join();
	}
	const long n = long(NBR_PRODUCERS) * NBR_MSG;
	// The values are 0 to 79999, each once, and add up to 3,199,960,000, which is too large for a
	// 32-bit int.
	EXPECT_EQ(n * (n - 1) / 2, sum.load());
	EXPECT_TRUE(order_ok.load());
	EXPECT_EQ(nullptr, queue.dequeue());
	const long capacity = long(CellPool<int>::compute_capacity(pool.get_nbr_zones()));
	EXPECT_EQ(capacity, pool.get_nbr_free_cells());
	// Every cell is back on the free stack.
	long nbr_free = 0;
	while (pool.take_cell() != nullptr && nbr_free <= capacity)
	{
		++ nbr_free;
		// Stopping exactly here matters: one more take would find the pool empty and add a zone
		// instead of returning null.
		if (nbr_free == capacity)
		{
			break;
		}
	}
	EXPECT_EQ(capacity, nbr_free);
}

TEST(LockFreeStack, eight_threads_popping_and_pushing_keep_every_cell)
{
	constexpr int NBR_CELLS = 256;
	constexpr int NBR_ROUNDS = 20000;
	LockFreeStack<int> stack;
	// The vector is sized once and never grows, so the addresses held by the stack stay valid.
	std::vector<Cell> cell_arr(NBR_CELLS);
	for (Cell& c : cell_arr)
	{
		stack.push(&c);
	}
	std::vector<std::thread> thread_arr;
	for (int t = 0; t < NBR_THREADS; ++t)
	{
		thread_arr.emplace_back([&] () {
			for (int i = 0; i < NBR_ROUNDS; ++i)
			{
				// Taking two cells and pushing the first back can put the same cell on top of a
				// different successor: a, b, c becomes a, c. A pop that compared the top address
				// alone would miss that change.
				Cell* a = stack.pop();
				Cell* b = stack.pop();
				if (a != nullptr)
				{
					++ a->_val;
					stack.push(a);
				}
				if (b != nullptr)
				{
					++ b->_val;
					stack.push(b);
				}
			}
		});
	}
	for (auto& t : thread_arr)
	{
		t.join();
	}
	int nbr_cells = 0;
	while (stack.pop() != nullptr)
	{
		++ nbr_cells;
	}
	EXPECT_EQ(NBR_CELLS, nbr_cells);
}
