/*
 * Checks both timers by replacing the nanosecond reader of ClockSource, then the conversion to
 * seconds, then the system clock.
 */
#include "brn/sys/ClockSource.h"
#include "brn/sys/TimerFine.h"
#include "brn/sys/TimerReliable.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace brn::sys;

namespace
{

int64_t g_fake_ns = 0;
int64_t read_fake() { return g_fake_ns; }

class FakeClock : public ::testing::Test
{
protected:
	void SetUp() override { ClockSource::set_reader(&read_fake); }
	// The reader is shared by the whole process, so it must be put back for the tests that follow.
	void TearDown() override { ClockSource::set_reader(nullptr); }
};

}  // namespace

TEST_F(FakeClock, both_timers_read_the_replaced_source)
{
	g_fake_ns = 1500000000;
	EXPECT_DOUBLE_EQ(1.5, TimerFine::use_instance().get());
	EXPECT_DOUBLE_EQ(1.5, TimerReliable::use_instance().get());
	g_fake_ns = 0;
	EXPECT_EQ(0.0, TimerReliable::use_instance().get());
}

TEST(TimerFine, conversion_uses_both_halves)
{
	struct Case { uint64_t ns; double s; };
	// 1 << 32 ns is 4.294967296 s; from there on the upper 32 bits matter.
	const Case cases[] = {
		{ 0, 0.0 },
		{ 999999999, 0.999999999 },
		{ uint64_t(1) << 32, 4.294967296 },
		{ (uint64_t(3) << 32) + 5, 3 * 4.294967296 + 5e-9 },
		{ uint64_t(86400) * 1000000000 * 365, 86400.0 * 365 },
	};
	for (auto const& c : cases)
	{
		// The fixed 1e-18 keeps the tolerance above zero for the case 0.
		EXPECT_NEAR(c.s, TimerFine::conv_ns_to_s(c.ns), c.s * 1e-15 + 1e-18) << c.ns;
	}
}

TEST(TimerReliable, system_clock_is_monotonic)
{
	ClockSource::set_reader(nullptr);
	auto const& timer = TimerReliable::use_instance();
	double prev = timer.get();
	EXPECT_GT(prev, 0.0);
	for (int i = 0; i < 1000; ++i)
	{
		const double now = timer.get();
		EXPECT_GE(now, prev);
		prev = now;
	}
}
