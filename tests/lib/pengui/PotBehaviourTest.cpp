/*
 * Drives a PotBehaviour through dragging, following and attraction with a manual clock and a fake
 * window, so that times, pixel moves and results are exact. A gesture starts with one of the start
 * calls, which takes mouse capture and a timer; mouse moves then shift a raw position, from which
 * the target value is derived, with notches if a list is set. drag() and attract() move the
 * caller's value, using the time passed since the last step. stop() gives back capture and timer.
 * The mouse settings are a process-wide singleton, which the fixture resets around each test.
 */
#include "pengui/PersistentMouseSettings.h"
#include "pengui/PotBehaviour.h"

#include "ControlWindow.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using pengui::Coord2D;
using pengui::PersistentMouseSettings;
using pengui::PotBehaviour;
using pengui_test::ManualClock;

// Places one control at (100, 50) on a fake panel and attaches the engine to it. _pot is declared
// after _ctrl because it is constructed from it.
class PotBehaviourTest : public ::testing::Test
{
protected:
	PotBehaviourTest()
	{
		// The singleton outlives the test, so the mode is set here as well as in the destructor;
		// no test depends on what ran before it.
		PersistentMouseSettings::get_instance().set_mouse_behaviour(
			PersistentMouseSettings::MouseBehaviour_DEFAULT);
		_panel.add(_ctrl, Coord2D(100, 50));
	}
	~PotBehaviourTest() override
	{
		// Ends a gesture that a test left running while the control and the panel still exist,
		// since members are destroyed after this body.
		_pot.stop();
		PersistentMouseSettings::get_instance().set_mouse_behaviour(
			PersistentMouseSettings::MouseBehaviour_DEFAULT);
	}

	// Gestures start at 10.0 s, so a step at 10.03 covers 0.03 s.
	ManualClock _clock { 10.0 };
	pengui::ControlInterface _ctrl;
	pengui_test::ControlWindow _panel;
	PotBehaviour _pot { _ctrl };
	std::vector<double> _notch_arr { 0, 0.5, 1 };
};

}  // namespace

TEST_F(PotBehaviourTest, NotchTakesOverOnlyWhenThreeTimesCloser)
{
	struct Case
	{
		double _cur;
		double _pos;
		double _target;
	};
	_pot.set_notch_list(_notch_arr);
	// From 0.5, position 0.9 is 0.4 away and notch 1.0 only 0.1, so the target switches; at 0.13
	// the distances are 0.37 and 0.13, less than a factor of three, so it stays. In the last case
	// -0.2 is just twice as far as notch 0, yet the notch wins because that current target is
	// ignored.
	for (Case const& c : { Case { 0.5, 0.7, 0.5 }, Case { 0.5, 0.9, 1.0 }, Case { 0.5, 1.4, 1.0 },
	                       Case { 0.5, 0.1, 0.0 }, Case { 0.5, 0.13, 0.5 },
	                       // Outside 0..1 the current target does not count.
	                       Case { 1.3, 0.7, 0.5 }, Case { -0.2, 0.2, 0.0 } })
	{
		SCOPED_TRACE(c._pos);
		// The position goes first and the current target second, the reverse of the field order in
		// Case.
		_pot.find_nearest_notch(c._pos, c._cur);
		EXPECT_DOUBLE_EQ(_pot.get_target_val(), c._target);
	}
}

TEST_F(PotBehaviourTest, EqualDistancesPickTheFirstNotchInTheList)
{
	// The list is deliberately in descending order: 0.5 is equally far from both, so list order
	// and not size decides. The current value 2.0 lies outside 0..1 and has no say.
	std::vector<double> const notch_arr { 0.6, 0.4 };
	_pot.set_notch_list(notch_arr);
	_pot.find_nearest_notch(0.5, 2.0);
	EXPECT_DOUBLE_EQ(_pot.get_target_val(), 0.6);
}

// An empty list is no list: the target follows the pointer.
TEST_F(PotBehaviourTest, EmptyNotchListIsTreatedAsNone)
{
	std::vector<double> const empty_arr;
	_pot.set_notch_list(empty_arr);
	// The target is not limited to 0..1 here; 1.3 is kept as it is.
	_pot.find_nearest_notch(1.3, 2.0);
	EXPECT_DOUBLE_EQ(_pot.get_target_val(), 1.3);
	_pot.drag_set_target_val(0.42);
	EXPECT_DOUBLE_EQ(_pot.get_target_val(), 0.42);
}

TEST_F(PotBehaviourTest, OvershootIsForgottenWhenThePointerTurnsBack)
{
	_pot.drag_set_target_val(1.3);
	// Turning back starts from the end that was passed: 1.0 - 0.1 = 0.9, not 1.2. Moving further
	// out keeps adding, -0.5 - 0.1 = -0.6, until the move of 0.25 turns back and counts from 0.
	_pot.drag_move_target_val(-0.1);
	EXPECT_DOUBLE_EQ(_pot.get_raw_pos(), 0.9);
	_pot.drag_set_target_val(-0.5);
	_pot.drag_move_target_val(-0.1);
	EXPECT_DOUBLE_EQ(_pot.get_raw_pos(), -0.6);
	_pot.drag_move_target_val(0.25);
	EXPECT_DOUBLE_EQ(_pot.get_raw_pos(), 0.25);
}

TEST_F(PotBehaviourTest, DragOfTheFullPixelRangeCoversTheWholeValueRange)
{
	ASSERT_EQ(_pot.start_dragging(0.0), 0);
	for (int i = 0; i < 10; ++i)
	{
		// Ten moves of 20 pixels make up the 200-pixel range. The later -50 pixels take away 50 /
		// 200 = 0.25.
		_pot.drag_record_mouse_move(20, 0, 200, 0.0);
	}
	EXPECT_NEAR(_pot.get_target_val(), 1.0, 1e-12);
	_pot.drag_record_mouse_move(-50, 0, 200, 0.0);
	EXPECT_NEAR(_pot.get_target_val(), 0.75, 1e-12);
}

// Cross-axis motion: past 16 pixels the raw position restarts from the notch
// and the notches let go; back on the main axis they hold again.
TEST_F(PotBehaviourTest, CrossAxisTravelReleasesTheNotches)
{
	_pot.set_notch_list(_notch_arr);
	ASSERT_EQ(_pot.start_dragging(0.5), 0);
	_pot.drag_record_mouse_move(20, 0, 100, 1.0);   // raw 0.7: stays on 0.5
	EXPECT_DOUBLE_EQ(_pot.get_target_val(), 0.5);
	_pot.drag_record_mouse_move(0, 10, 100, 1.0);   // cross axis: raw 0.8, travel 10
	// At raw 0.8 notch 1.0 is already nearer, 0.2 against 0.3, but not three times nearer, so 0.5
	// holds.
	EXPECT_NEAR(_pot.get_raw_pos(), 0.8, 1e-12);
	EXPECT_DOUBLE_EQ(_pot.get_target_val(), 0.5);
	// Without the restart the raw position would be 0.87 here. Counting from the target, 0.5 + 7 /
	// 100 = 0.57, avoids a jump when the notches let go.
	_pot.drag_record_mouse_move(0, 7, 100, 1.0);    // travel 17: restarts from 0.5
	EXPECT_NEAR(_pot.get_raw_pos(), 0.57, 1e-12);
	EXPECT_NEAR(_pot.get_target_val(), 0.57, 1e-12);
	_pot.drag_record_mouse_move(0, 30, 100, 1.0);
	EXPECT_NEAR(_pot.get_target_val(), 0.87, 1e-12);

	// Back to the main axis (the smoothing takes two moves to turn): the
	// target holds until a notch is three times closer.
	for (int i = 0; i < 3; ++i)
	{
		_pot.drag_record_mouse_move(1, 0, 100, 1.0);
	}
	// Three one-pixel moves add only 0.02 to 0.87, as one of them is lost while the direction
	// turns. Notch 1.0 is 0.11 away and the held target 0.02.
	EXPECT_NEAR(_pot.get_raw_pos(), 0.89, 1e-12);
	EXPECT_NEAR(_pot.get_target_val(), 0.87, 1e-12);
	// Raw becomes 0.98: notch 1.0 is now 0.02 away and 0.87 is 0.11 away, over three times as far,
	// so the notch takes over.
	_pot.drag_record_mouse_move(9, 0, 100, 1.0);
	EXPECT_DOUBLE_EQ(_pot.get_target_val(), 1.0);
}

TEST_F(PotBehaviourTest, CrossMovesScaleByTheRate)
{
	ASSERT_EQ(_pot.start_dragging(0.5), 0);
	_pot.drag_record_mouse_move(0, 40, 200, 0.5);
	// 40 / 200 scaled by the rate 0.5 adds 0.1. At rate 0 the same cross move adds nothing.
	EXPECT_NEAR(_pot.get_target_val(), 0.6, 1e-12);
	_pot.drag_record_mouse_move(0, 40, 200, 0.0);
	EXPECT_NEAR(_pot.get_target_val(), 0.6, 1e-12);
}

TEST_F(PotBehaviourTest, ZeroPixelRangeMovesNothing)
{
	ASSERT_EQ(_pot.start_dragging(0.3), 0);
	// Dividing 50 pixels by a range of 0 would give infinity; the move has to be dropped, and the
	// raw position must stay finite for later moves.
	_pot.drag_record_mouse_move(50, 0, 0, 0.0);
	EXPECT_DOUBLE_EQ(_pot.get_target_val(), 0.3);
	EXPECT_TRUE(std::isfinite(_pot.get_raw_pos()));
}

TEST_F(PotBehaviourTest, CompatibilityTrackingTakesDifferencesOfPositions)
{
	PersistentMouseSettings::get_instance().set_mouse_behaviour(
		PersistentMouseSettings::MouseBehaviour_COMPATIBILITY);
	// The mode is set before the gesture starts, and the capture is then plain. The move arguments
	// are now pointer positions, so the first call just sets the reference and the second gives
	// (310 - 300) / 100 = 0.1.
	ASSERT_EQ(_pot.start_dragging(0.5), 0);
	EXPECT_EQ(_panel._win.get_capture_type(), pengui::MouseCapture::TrackingType_PLAIN);
	_pot.drag_record_mouse_move(300, 40, 100, 0.0);   // first move: no step
	EXPECT_DOUBLE_EQ(_pot.get_target_val(), 0.5);
	_pot.drag_record_mouse_move(310, 40, 100, 0.0);
	EXPECT_NEAR(_pot.get_target_val(), 0.6, 1e-12);
}

TEST_F(PotBehaviourTest, FollowStepClosesTheGapExponentially)
{
	ASSERT_EQ(_pot.start_dragging(0.0), 0);
	_pot.drag_set_target_val(1.0);
	double val = 0;
	EXPECT_TRUE(_pot.drag(val, 10.03));
	// A low-pass step at 3 per second: over 0.03 s it closes about 43 percent of the gap.
	double const k = 1 - std::exp(-2 * M_PI * 3.0 * 0.03);
	EXPECT_NEAR(val, k, 1e-12);
	// The target came 0.8 closer: the gap shrank quickly, the rate rises.
	_pot.drag_set_target_val(val + 0.1);
	// The rate is scaled by old gap over new gap, 3.0 * 1.0 / 0.1 = 30, which closes over 99
	// percent of the remaining 0.1 in one step.
	double const prev_dist = 1.0;
	double const rate = 3.0 * prev_dist / 0.1;
	double const expect = val + 0.1 * (1 - std::exp(-2 * M_PI * rate * 0.03));
	EXPECT_TRUE(_pot.drag(val, 10.06));
	EXPECT_NEAR(val, expect, 1e-12);
}

TEST_F(PotBehaviourTest, FollowStepWithinTheToleranceLandsOnTheTarget)
{
	ASSERT_EQ(_pot.start_dragging(0.5), 0);
	_pot.drag_set_target_val(0.5 + 5e-7);
	double val = 0.5;
	// An exponential step alone would never quite arrive. A gap of 5e-7 is taken in one go and
	// reported as a change; the next call finds nothing left to do and returns false.
	EXPECT_TRUE(_pot.drag(val, 10.03));
	EXPECT_DOUBLE_EQ(val, 0.5 + 5e-7);
	EXPECT_FALSE(_pot.drag(val, 10.06));
	// Targets past an end are reached only up to it.
	_pot.drag_set_target_val(1.7);
	for (int i = 0; i < 100; ++i)
	{
		_pot.drag(val, 10.1 + i * 0.03);
	}
	EXPECT_DOUBLE_EQ(val, 1.0);
}

TEST_F(PotBehaviourTest, AttractionRampsBrakesAndStopsAtTheEnds)
{
	ASSERT_EQ(_pot.start_attracting(0.5), 0);
	double val = 0.5;
	// A requested speed is approached at 8/64 per second.
	EXPECT_TRUE(_pot.attract(val, 10.03, 2.0));
	// The rate is scaled by the requested speed: 0.125 * 0.03 * 2.0 = 0.0075.
	EXPECT_NEAR(_pot.get_attract_speed(), 8.0 / 64 * 0.03 * 2.0, 1e-12);

	// A zero request brakes at 8 per second without passing zero.
	ASSERT_EQ(_pot.start_attracting(0.5), 0);
	// Uniform movement adopts the requested speed at once, so a step of zero duration is enough to
	// set it to 0.5. The restart that follows keeps this speed but goes back to gradual changes.
	_pot.attract_set_uniform_mvt();
	_pot.attract(val, 10.0, 0.5);
	ASSERT_DOUBLE_EQ(_pot.get_attract_speed(), 0.5);
	ASSERT_EQ(_pot.start_attracting(0.5), 0);
	val = 0.5;
	EXPECT_TRUE(_pot.attract(val, 10.03, 0.0));
	// The brake takes 8 * 0.03 = 0.24 of the speed 0.5, leaving 0.38, and the value then moves by
	// 0.38 * 0.03 = 0.0114.
	EXPECT_NEAR(_pot.get_attract_speed(), 0.38, 1e-12);
	EXPECT_NEAR(val, 0.5 + 0.0114, 1e-12);

	// Unbounded: crossing 1 stops exactly there.
	_pot.attract_set_uniform_mvt();
	val = 0.99;
	// 5.0 * 0.03 would carry 0.99 to 1.14. Hitting the end also clears the speed, so a later zero
	// request moves nothing.
	EXPECT_TRUE(_pot.attract(val, 10.06, 5.0));
	EXPECT_DOUBLE_EQ(val, 1.0);
	EXPECT_DOUBLE_EQ(_pot.get_attract_speed(), 0.0);
	EXPECT_FALSE(_pot.attract(val, 10.09, 0.0));
}

TEST_F(PotBehaviourTest, AttractionTowardATargetStopsOnIt)
{
	// Current value first, target second. At speed -1.0 the first 0.1 s gives 0.7, and the next
	// 0.9 s would reach -0.2 but stops at 0.3.
	ASSERT_EQ(_pot.start_attracting_with_target_val(0.8, 0.3), 0);
	_pot.attract_set_uniform_mvt();
	EXPECT_TRUE(_pot.is_attract_mvt_uniform());
	double val = 0.8;
	_pot.attract(val, 10.1, -1.0);
	EXPECT_NEAR(val, 0.7, 1e-9);
	_pot.attract(val, 11.0, -1.0);
	EXPECT_DOUBLE_EQ(val, 0.3);
	// A plain attraction forgets the bounds.
	ManualClock::set(11.0);
	ASSERT_EQ(_pot.start_attracting(0.3), 0);
	_pot.attract_set_uniform_mvt();
	_pot.attract(val, 11.1, -1.0);
	EXPECT_NEAR(val, 0.2, 1e-9);
}

TEST_F(PotBehaviourTest, GestureHoldsCaptureAndTimerUntilStopped)
{
	ASSERT_EQ(_pot.start_dragging(0.2), 0);
	EXPECT_EQ(_pot.get_mode(), PotBehaviour::Mode_DRAGGING);
	EXPECT_EQ(_panel._win.get_mouse_capturer(), &_ctrl);
	EXPECT_EQ(_panel._win.get_capture_type(), pengui::MouseCapture::TrackingType_RELATIVE);
	ASSERT_EQ(_panel._win.get_running_timers().count(_pot.get_timer_id()), 1u);
	EXPECT_FLOAT_EQ(float(_panel._win.get_running_timers().at(_pot.get_timer_id())), 0.03f);

	// The release puts the pointer at the control's position plus the offset.
	_pot.set_mouse_release_pos(Coord2D(3, 4));
	// Releasing the mouse ends neither the mode nor the timer, so the value can go on moving
	// toward the target; stop() ends both and resets the timer id to -1.
	_pot.stop_mouse_capture();
	EXPECT_EQ(_panel._win.get_mouse_capturer(), nullptr);
	EXPECT_EQ(_panel._win.get_pointer_pos(), Coord2D(103, 54));
	EXPECT_EQ(_pot.get_mode(), PotBehaviour::Mode_DRAGGING);
	EXPECT_EQ(_panel._win.get_running_timers().size(), 1u);

	_pot.stop();
	EXPECT_EQ(_pot.get_mode(), PotBehaviour::Mode_IDLE);
	EXPECT_EQ(_pot.get_timer_id(), -1);
	EXPECT_TRUE(_panel._win.get_running_timers().empty());
}

TEST_F(PotBehaviourTest, RefusedCaptureLeavesTheEngineIdle)
{
	// This control was not added to a panel, so there is no window to capture the mouse. Both
	// starts must fail before the mode changes.
	pengui::ControlInterface orphan;
	PotBehaviour pot(orphan);
	EXPECT_EQ(pot.start_dragging(0.5), -1);
	EXPECT_EQ(pot.get_mode(), PotBehaviour::Mode_IDLE);
	EXPECT_EQ(pot.start_attracting(0.5), -1);
	EXPECT_EQ(pot.get_mode(), PotBehaviour::Mode_IDLE);
	EXPECT_FALSE(pot.is_mouse_captured());
}
