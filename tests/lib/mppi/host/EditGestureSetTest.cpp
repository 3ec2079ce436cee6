#include "mppi/host/EditGestureSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

TEST(EditGestureSet, opens_once_and_closes_free_ones_oldest_first)
{
	mppi::EditGestureSet set;
	set.set_nbr_param(8);
	std::vector<int> begun;
	auto begin = [&] (int index) { begun.push_back(index); };
	EXPECT_TRUE(set.open(6, begin));
	EXPECT_FALSE(set.open(6, begin));
	EXPECT_TRUE(set.open(1, begin));
	EXPECT_TRUE(set.open(3, begin));
	EXPECT_FALSE(set.open(8, begin));
	EXPECT_FALSE(set.open(-1, begin));
	EXPECT_EQ(begun, (std::vector<int> { 6, 1, 3 }));

	std::vector<int> ended;
	set.close_free([] (int index) { return index != 1; }, [&] (int index) { ended.push_back(index); });
	EXPECT_EQ(ended, (std::vector<int> { 6, 3 }));
	EXPECT_TRUE(set.is_open(1));
	EXPECT_FALSE(set.is_open(6));
	EXPECT_TRUE(set.open(6, begin));

	ended.clear();
	set.close_free([] (int) { return true; }, [&] (int index) { ended.push_back(index); });
	EXPECT_EQ(ended, (std::vector<int> { 1, 6 }));
}

// Writers on two threads open gestures while the main thread closes them:
// every begin is followed by exactly one end, never by a second begin, and
// no end comes before its begin.
TEST(EditGestureSet, opening_threads_and_the_closing_thread_share_nothing_unsafely)
{
	constexpr int NBR_PARAM = 16;
	mppi::EditGestureSet set;
	set.set_nbr_param(NBR_PARAM);
	std::atomic<int> begin_arr[NBR_PARAM] {};
	std::atomic<int> end_arr[NBR_PARAM] {};
	std::atomic<bool> run { true };
	std::atomic<bool> double_begin { false };
	std::atomic<bool> end_first { false };
	auto end = [&] (int index) {
		if (end_arr[index].fetch_add(1) + 1 > begin_arr[index].load())
		{
			end_first = true;
		}
	};

	auto writer = [&] (int first) {
		for (int k = 0; k < 20000; ++k)
		{
			const int index = (first + k) % NBR_PARAM;
			set.open(index, [&] (int i) {
				if (begin_arr[i].fetch_add(1) != end_arr[i].load())
				{
					double_begin = true;
				}
			});
		}
	};
	std::thread closer([&] {
		while (run.load())
		{
			set.close_free([] (int) { return true; }, end);
		}
	});
	std::thread w1(writer, 0);
	std::thread w2(writer, 7);
	w1.join();
	w2.join();
	run = false;
	closer.join();
	set.close_free([] (int) { return true; }, end);

	EXPECT_FALSE(double_begin.load());
	EXPECT_FALSE(end_first.load());
	for (int index = 0; index < NBR_PARAM; ++index)
	{
		EXPECT_EQ(begin_arr[index].load(), end_arr[index].load()) << index;
	}
}

}  // namespace
