/*
 * Checks how StopWatch turns two counter readings into a tick count, with clock and counter
 * replaced by globals that the tests move by hand. The fixture hands read_clock to ClockSource and
 * its tests give read_counter to the watch, so a test picks the counter rate, calls capture() at
 * both ends and reads get_clk(). The last test runs on the real counter instead.
 */
#include "sys/StopWatch.h"

#include "brn/sys/ClockSource.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

std::int64_t now_ns_g = 0;
std::uint64_t counter_g = 0;

std::int64_t read_clock()
{
	return now_ns_g;
}

std::uint64_t read_counter()
{
	return counter_g;
}

class StopWatchTest : public ::testing::Test
{
protected:
	StopWatchTest()
	{
		now_ns_g = 1'000'000'000;
		counter_g = 0;
		// The reader is shared by the whole process, so the destructor has to take it out again.
		brn::sys::ClockSource::set_reader(&read_clock);
	}
	~StopWatchTest() override { brn::sys::ClockSource::set_reader(nullptr); }

	// Moves time and the counter together, the counter at ticks_per_s.
	static void advance(double dt_s, double ticks_per_s)
	{
		now_ns_g += std::int64_t(dt_s * 1e9);
		counter_g += std::uint64_t(dt_s * ticks_per_s);
	}
};

TEST_F(StopWatchTest, RawTicksDuringTheFirstQuarterSecond)
{
	sys::StopWatch sw(&read_counter, 2e9f);
	sw.capture();
	advance(0.001, 1e9);
	sw.capture();
	EXPECT_EQ(sw.get_clk(), 1'000'000u);
	EXPECT_EQ(sw.get_clk_freq(), 2e9);
}

TEST_F(StopWatchTest, HalfSpeedCounterSettlesOnMultiplierTwo)
{
	sys::StopWatch sw(&read_counter, 2e9f);
	advance(1.0, 1e9);
	sw.capture();
	// One second gave 1e9 ticks against a nominal 2e9, so the 1'000'000 ticks of this interval
	// count double.
	advance(0.001, 1e9);
	sw.capture();
	EXPECT_EQ(sw.get_clk(), 2'000'000u);    // calibrated, not yet final
	advance(4.0, 1e9);
	EXPECT_EQ(sw.get_clk(), 2'000'000u);    // final now
	advance(10.0, 7e9);                    // a later rate no longer counts
	EXPECT_EQ(sw.get_clk(), 2'000'000u);
}

TEST_F(StopWatchTest, FasterCounterThanClockGivesRawTicks)
{
	sys::StopWatch sw(&read_counter, 1e9f);
	advance(5.0, 3e9);
	sw.capture();
	// The measured rate is 3e9 against a nominal 1e9, yet these 300 ticks are not scaled down to
	// 100.
	counter_g += 300;
	sw.capture();
	EXPECT_EQ(sw.get_clk(), 300u);
}

TEST_F(StopWatchTest, CarryIntoTheHighWordIsMeasured)
{
	sys::StopWatch sw(&read_counter, 1e9f);
	counter_g = 0xFFFFFF00u;
	sw.capture();
	// The low word wraps here: 0x100000100 less 0xFFFFFF00 is 0x200.
	counter_g = 0x100000100u;
	sw.capture();
	EXPECT_EQ(sw.get_clk(), 0x200u);
}

TEST(StopWatchCounter, CyclesOverFrequencyAreSeconds)
{
	sys::StopWatch sw;
	sw.capture();
	timespec ts {};
	clock_gettime(CLOCK_MONOTONIC, &ts);
	const double start = double(ts.tv_sec) + ts.tv_nsec * 1e-9;
	double now = start;
	while (now - start < 0.005)
	{
		clock_gettime(CLOCK_MONOTONIC, &ts);
		now = double(ts.tv_sec) + ts.tv_nsec * 1e-9;
	}
	sw.capture();
	const double seconds = double(sw.get_clk()) / sw.get_clk_freq();
	// The bounds are wide because the test may be descheduled between the two captures.
	EXPECT_GT(seconds, 0.004);
	EXPECT_LT(seconds, 0.5);
}

}  // namespace
