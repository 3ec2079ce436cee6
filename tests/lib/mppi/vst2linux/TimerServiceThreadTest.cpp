// The timer thread's calls: the first one a period after the start, so the
// calls a host makes right after opening never wait for a tick; a period set
// meanwhile counts from the start; a defer holds the calls off until a new
// period comes.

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

// While the host's idle calls defer it, the timer makes no call; work that
// sets the short period again must not wait for the deferral.
TEST(TimerServiceThreadTest, DeferHoldsTheCallsOffUntilItEndsOrANewPeriodComes)
{
	std::atomic<int> count { 0 };
	mppi::TimerServiceThread timer;
	timer.start(0.002, [&count] { ++count; });
	ASSERT_TRUE(wait_for_timer_calls(count, 1));
	timer.defer(0.3);
	// One call may have been on its way.
	int const deferred_at = count.load() + 1;
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	EXPECT_LE(count.load(), deferred_at);
	EXPECT_TRUE(wait_for_timer_calls(count, deferred_at + 2));

	timer.set_period(60.0);
	timer.defer(60.0);
	int const parked_at = count.load();
	timer.set_period(0.002);
	EXPECT_TRUE(wait_for_timer_calls(count, parked_at + 2));
	timer.stop();
}

}  // namespace
