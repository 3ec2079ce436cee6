/*
 * Checks at which times AutoRepeat::test_event() answers true: run() sets the manual clock to the
 * listed times in turn and collects one answer for each, after the test has created the clock and
 * called start().
 */
#include "pengui/AutoRepeat.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using pengui_test::ManualClock;

std::vector<bool> run(pengui::AutoRepeat& rep, std::vector<double> const& time_arr)
{
	std::vector<bool> due_arr;
	for (double t : time_arr)
	{
		ManualClock::set(t);
		due_arr.push_back(rep.test_event());
	}
	return due_arr;
}

}  // namespace

using pengui::AutoRepeat;

TEST(AutoRepeatTest, AnswersAtThePressAfterTheFirstDelayAndEveryPeriod)
{
	ManualClock clock(0);
	AutoRepeat rep;
	rep.start();
	EXPECT_EQ(run(rep, { 0.0, 0.1, 0.18, 0.19, 0.26, 0.30, 0.35 }),
	          (std::vector<bool> { true, false, false, true, false, true, true }));
}

TEST(AutoRepeatTest, CatchesUpTwoMissedEventsAndDropsTheRest)
{
	ManualClock clock(0);
	AutoRepeat rep;
	rep.start();
	// The first call answers the press, the next two make up for missed events, and 10.03 is false
	// because the other missed ones are forgotten.
	EXPECT_EQ(run(rep, { 10.0, 10.0, 10.01, 10.03, 10.04 }),
	          (std::vector<bool> { true, true, true, false, true }));
}

TEST(AutoRepeatTest, RestartsAtEachPressWithItsOwnTimes)
{
	ManualClock clock(5);
	AutoRepeat rep(0.5, 0.1);
	rep.start();
	EXPECT_EQ(run(rep, { 5.0, 5.3, 5.4, 5.45, 5.58 }),
	          (std::vector<bool> { true, false, true, false, true }));
	// A new press answers at once even inside a period.
	rep.set_times(0.25, 0.05);
	rep.start();
	EXPECT_EQ(run(rep, { 5.58, 5.68 }), (std::vector<bool> { true, false }));
}

// Zero times repeat on every later tick instead of looping for ever.
TEST(AutoRepeatTest, ZeroTimesAnswerOncePerCallWithoutHanging)
{
	ManualClock clock(0);
	AutoRepeat rep(0, 0);
	rep.start();
	// The call at the start time itself answers false. Later calls answer true, even a second one
	// at the same time.
	EXPECT_EQ(run(rep, { 0.0, 1.0, 1.0, 100.0 }),
	          (std::vector<bool> { false, true, true, true }));
}
