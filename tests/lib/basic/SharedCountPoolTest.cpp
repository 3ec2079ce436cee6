#include "basic/SharedCountPool.h"
#include "basic/SharedPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

using basic::SharedCountPool;

// Counts held at once never overlap, across the blocks the pool cuts them
// from, and each starts at 1 whatever the cell held before. (The guard keeps
// the blocks, which go back once no count is held, for the reuse check.)
TEST(basic_SharedCountPool, counts_held_at_once_are_distinct_and_start_at_one)
{
	const basic::SharedPtr<int> guard;
	for (int nbr : { 1, 3000, 7000 })
	{
		SCOPED_TRACE(nbr);
		std::vector<long*> held;
		for (int i = 0; i < nbr; ++i)
		{
			long* const count_ptr = SharedCountPool::take();
			ASSERT_EQ(1, *count_ptr);
			*count_ptr = 1000 + i;
			held.push_back(count_ptr);
		}
		for (int i = 0; i < nbr; ++i)
		{
			EXPECT_EQ(1000 + i, *held[size_t(i)]) << i;
		}
		EXPECT_EQ(size_t(nbr), std::set<long*>(held.begin(), held.end()).size());
		for (long* count_ptr : held)
		{
			SharedCountPool::give_back(count_ptr);
		}
		long* const again_ptr = SharedCountPool::take();
		EXPECT_EQ(1, *again_ptr);
		EXPECT_NE(held.end(), std::find(held.begin(), held.end(), again_ptr));
		SharedCountPool::give_back(again_ptr);
	}
	SharedCountPool::give_back(nullptr);
}

// Instances on different threads make and drop their own shared objects at
// the same time: no count is ever handed to two holders.
TEST(basic_SharedCountPool, threads_taking_and_giving_back_never_share_a_count)
{
	constexpr int nbr_threads = 4;
	constexpr int nbr_rounds = 200;
	constexpr int nbr_per_round = 50;
	std::vector<int> bad_arr(nbr_threads, 0);
	std::vector<std::thread> thread_arr;
	for (int t = 0; t < nbr_threads; ++t)
	{
		thread_arr.emplace_back([t, &bad_arr] {
			std::vector<basic::SharedPtr<int>> ptr_arr;
			for (int r = 0; r < nbr_rounds; ++r)
			{
				for (int i = 0; i < nbr_per_round; ++i)
				{
					ptr_arr.emplace_back(new int(t * 1000000 + r * 1000 + i));
				}
				for (basic::SharedPtr<int> const& ptr : ptr_arr)
				{
					bad_arr[size_t(t)] += (ptr.get_count() == 1) ? 0 : 1;
				}
				ptr_arr.erase(ptr_arr.begin(), ptr_arr.begin() + nbr_per_round / 2);
			}
		});
	}
	for (std::thread& th : thread_arr)
	{
		th.join();
	}
	for (int t = 0; t < nbr_threads; ++t)
	{
		EXPECT_EQ(0, bad_arr[size_t(t)]) << t;
	}
}
