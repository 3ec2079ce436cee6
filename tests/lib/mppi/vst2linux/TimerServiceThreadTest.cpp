// The timer thread's calls: the first one a period after the start, so the
// calls a host makes right after opening never wait for a tick; a period set
// meanwhile counts from the start.

#include "mppi/vst2linux/TimerServiceThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{

// Waits up to a few seconds for the count to reach n: the machine may be busy.
bool wait_for_timer_calls(std::atomic<int> const& count, int n)
{
	auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	while (count.load() < n && std::chrono::steady_clock::now() < end)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return count.load() >= n;
}

TEST(TimerServiceThreadTest, FirstCallComesOnePeriodAfterStart)
{
	std::atomic<int> count { 0 };
	mppi::TimerServiceThread timer;
	timer.start(60.0, [&count] { ++count; });
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	EXPECT_TRUE(timer.is_running());
	timer.stop();
	EXPECT_EQ(0, count.load());
}

TEST(TimerServiceThreadTest, CallsFollowEveryPeriod)
{
	std::atomic<int> count { 0 };
	mppi::TimerServiceThread timer;
	timer.start(0.002, [&count] { ++count; });
	EXPECT_TRUE(wait_for_timer_calls(count, 3));
	timer.stop();
	const int stopped_at = count.load();
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	EXPECT_EQ(stopped_at, count.load());
}

// The adapter shortens the period when work comes: a long first wait ends.
TEST(TimerServiceThreadTest, ShorterPeriodSetBeforeFirstCallTakesEffect)
{
	std::atomic<int> count { 0 };
	mppi::TimerServiceThread timer;
	timer.start(60.0, [&count] { ++count; });
	timer.set_period(0.002);
	EXPECT_TRUE(wait_for_timer_calls(count, 1));
	timer.stop();
}

}  // namespace
