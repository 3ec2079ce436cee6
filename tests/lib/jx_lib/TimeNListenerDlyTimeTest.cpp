/*
 * Checks that the delay-time notches of a TimeNListenerDlyTime rise strictly from 0 to 1 on a
 * logarithmic scale.
 */
#include "jx_lib/TimeNListenerDlyTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

const double dly_time_table[21] = {
	0, 1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3,
	3.0 / 8, 1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4};

TEST(TimeNListenerDlyTimeTest, DelayTableMapsWithTheDelayTimeScale)
{
	jx_lib::TimeNListenerDlyTime l(dly_time_table, 21);
	auto const& pos = l.use_notch_pos();
	ASSERT_EQ(21u, pos.size());
	EXPECT_DOUBLE_EQ(0.0, pos[0]);
	EXPECT_NEAR(1.0, pos[20], 1e-6);
	// Entry 15 is 1, a quarter of the top entry 4: log(16.75) / log(64) is about 0.678.
	EXPECT_NEAR(std::log(63.0 / 4 + 1) / std::log(64.0), pos[15], 1e-6);
	for (size_t i = 1; i < pos.size(); ++i)
	{
		EXPECT_LT(pos[i - 1], pos[i]) << i;
	}
}

}  // namespace
