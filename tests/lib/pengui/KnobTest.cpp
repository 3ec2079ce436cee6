/*
 * Tests a knob control's geometry, drawing and mouse gestures by driving it through a simulated
 * window on a clock stepped by hand. The fixture holds one knob in a panel and logs what the knob
 * tells its listener. A gesture test sends a press and moves, steps time with run_ticks so that
 * the displayed value can catch up with its target, then releases and steps on until the gesture's
 * timer stops. Clearing the log between these phases separates the reports of a held drag, at
 * priority 200, from those of its settling, at priority 50.
 */
#include "pengui/Knob.h"
#include "pengui/MouseWheelMove.h"
#include "pengui/PersistentMouseSettings.h"

#include "ControlWindow.h"
#include "ManualClock.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using pengui::Coord2D;
using pengui::Knob;
using pengui::PersistentMouseSettings;
using pengui::PotBehaviour;
using pengui::Rect;
using pengui_test::argb;
using pengui_test::ManualClock;
using pengui_test::OwnedPic;
using CursorService = pengui::headless::CursorServiceImpl;

// Seconds between two timer ticks. The expected values below are worked out from it, so 40 ticks
// stand for 1.2 s.
constexpr double KNOB_TICK = 0.03;

// The setting sits in a singleton shared by the whole process, so a test that changes it would
// affect the next ones. The fixture therefore puts the default back both before and after each
// test.
void set_mouse_behaviour(PersistentMouseSettings::MouseBehaviour b)
{
	PersistentMouseSettings::get_instance().set_mouse_behaviour(b);
}

// A knob centred at (100, 100) with a 40 x 40 box, value 0.
class KnobTest : public ::testing::Test
{
protected:
	// The log is cleared as the last step, so that nothing reported while the knob is placed and
	// the window opened shows up in a test's counts.
	KnobTest()
	{
		set_mouse_behaviour(PersistentMouseSettings::MouseBehaviour_DEFAULT);
		_knob.set_box(Rect(-20, -20, 20, 20));
		_knob.set_val_user(0, 0);
		_knob.set_listener(&_log);
		_log.set_ci(_knob);
		_panel.add(_knob, Coord2D(100, 100));
		_panel._win.open(nullptr);
		_log.clear();
	}
	~KnobTest() override
	{
		set_mouse_behaviour(PersistentMouseSettings::MouseBehaviour_DEFAULT);
	}

	// Ticks of the gesture's timer, KNOB_TICK apart, until it ends or n ran.
	int run_ticks(int n)
	{
		// The clock moves before the tick, so each tick sees KNOB_TICK seconds gone by. A gesture
		// that ends early stops the loop, which makes a large n a mere upper limit:
		// run_ticks(1000) allows up to 30 s of settling.
		int count = 0;
		while (count < n && !_panel._win.get_running_timers().empty())
		{
			ManualClock::advance(KNOB_TICK);
			_panel.tick();
			++count;
		}
		return count;
	}
	// Looks at the window's timers, not at the mouse button, so it stays true while a released
	// knob is still settling.
	bool gesture_runs() const { return !_panel._win.get_running_timers().empty(); }

	// Declared first, so the manual clock is in place before the knob and the panel are built and
	// is removed only after they are destroyed.
	ManualClock _clock { 50.0 };
	pengui_test::ValueLog _log;
	Knob _knob;
	pengui_test::ControlWindow _panel;
};

}  // namespace

TEST(KnobGeometryTest, ValueToAngleAndSpotPosition)
{
	struct Case
	{
		double _val;
		double _turns;
		float _x;
		float _y;
	};
	Knob knob;
	knob.set_radius(10);
	// The angle is 0.625 - 0.75 * value, in turns counted counter-clockwise from the right, while
	// y grows downwards. Value 0 gives 225 degrees, so x = 10 * cos = -7.07 and y = -10 * sin =
	// 7.07, at the lower left. Value 0.5 gives a quarter turn, at the top.
	for (Case const& c : { Case { 0.0, 0.625, -7.0710678f, 7.0710678f },
	                       Case { 0.5, 0.25, 0.0f, -10.0f },
	                       Case { 1.0, -0.125, 7.0710678f, 7.0710678f } })
	{
		SCOPED_TRACE(c._val);
		EXPECT_NEAR(knob.compute_angle(c._val), c._turns * 2 * M_PI, 1e-6);
		knob.set_val_auto(c._val, 0);
		float x = 0;
		float y = 0;
		knob.get_spot_pos(x, y);
		EXPECT_NEAR(x, c._x, 1e-5);
		EXPECT_NEAR(y, c._y, 1e-5);
	}
}

TEST(KnobGeometryTest, ButtonFrameIsTheNearestToTheAngle)
{
	struct Case
	{
		int _nbr;
		float _base;
		float _per;
		double _turns;
		int _frame;
		double _turn_turns;   // turn of the frame, in turns
	};
	// Frames lie per / nbr turns apart, starting at the base angle; the nearest one is taken and
	// the rest is returned as a turn. With 4 frames over a full turn, 0.3 is nearest to frame 1 at
	// 0.25 and leaves 0.05. At -0.125, halfway between two frames, frame 0 wins. In the seven-fold
	// case the step is 1/56, and 11 steps wrap round 8 frames to frame 3.
	for (Case const& c : { Case { 1, 0, 1, 0.625, 0, -0.375 },   // folded into -0.5..0.5
	                       Case { 1, 0, 1, 0.25, 0, 0.25 },
	                       Case { 4, 0, 1, 0.0, 0, 0.0 },
	                       Case { 4, 0, 1, 0.25, 1, 0.0 },
	                       Case { 4, 0, 1, 0.3, 1, 0.05 },
	                       Case { 4, 0, 1, -0.125, 0, -0.125 },
	                       Case { 4, 0.1f, 1, 0.6, 2, 0.0 },
	                       // Seven-fold symmetry: 8 frames over a seventh of a turn.
	                       Case { 8, 0, 1.0f / 7, 1.0 / 7 + 3.0 / 56, 3, 0.0 },
	                       // No period: the first frame, unturned.
	                       Case { 4, 0, 0, 0.3, 0, 0.0 } })
	{
		SCOPED_TRACE(::testing::Message() << c._nbr << " frames at " << c._turns);
		Knob knob;
		knob.set_nbr_button_frames(c._nbr);
		knob.set_button_angle_base(c._base);
		knob.set_button_angle_per(c._per);
		float turn = 0;
		EXPECT_EQ(knob.find_button_frame(c._turns * 2 * M_PI, turn), c._frame);
		EXPECT_NEAR(turn, c._turn_turns * 2 * M_PI, 1e-5);
	}
}

TEST(KnobGeometryTest, FrameCountIsAtLeastOneAndResettingDiscardsFrames)
{
	OwnedPic data(Coord2D(4, 4), argb(255, 1, 2, 3));
	Knob knob;
	knob.set_nbr_button_frames(0);
	EXPECT_EQ(knob.get_nbr_button_frames(), 1);
	// Three frames have indices 0 to 2, so 2 is the last one accepted. Setting the same count
	// again still rebuilds the strip.
	knob.set_nbr_button_frames(3);
	knob.set_button_pic(2, data.pic());
	knob.set_button_pic(7, data.pic());   // outside the strip: ignored
	knob.set_nbr_button_frames(3);
	float turn = 0;
	EXPECT_EQ(knob.find_button_frame(0, turn), 0);
}

TEST_F(KnobTest, VerticalDragOfTheHeightCoversTheRange)
{
	_panel._win.mouse_down(Coord2D(100, 100), 1, 0);
	ASSERT_EQ(_knob.use_pot().get_mode(), PotBehaviour::Mode_DRAGGING);
	EXPECT_FALSE(_panel._win.is_pointer_visible());
	// Relative moves: each event is measured from where the pointer is held.
	_panel._win.mouse_moved(Coord2D(100, 50));
	// The same position again is another 50 pixels up, not a repeat. Together the two moves make
	// 100 pixels, and at 200 pixels for the whole range the target is 0.5.
	_panel._win.mouse_moved(Coord2D(100, 50));
	// 0.9 s is enough for the lag to fall below the 1e-6 tolerance.
	run_ticks(30);
	EXPECT_NEAR(_knob.get_val(), 0.5, 1e-6);
	for (auto const& change : _log._change_arr)
	{
		EXPECT_EQ(change._prio, 200);
	}
	EXPECT_FALSE(_log._reserve_arr.empty());

	_panel._win.mouse_moved(Coord2D(100, 0));   // 100 more: past the end
	// Cleared before the release, so the checks below see only the release and the settling. An
	// empty _reserve_arr at the end then shows that settling makes no new reservation.
	_log.clear();
	_panel._win.mouse_up(Coord2D(100, 0), 0);
	EXPECT_EQ(_log._release_arr, std::vector<int> { 200 });
	EXPECT_TRUE(_panel._win.is_pointer_visible());
	// The pointer comes back where the drag started.
	EXPECT_EQ(_panel._win.use_cursor_recorder().get_pos(), Coord2D(100, 100));

	// Settling after the release: priority 50, then the gesture ends.
	run_ticks(100);
	EXPECT_FALSE(gesture_runs());
	EXPECT_DOUBLE_EQ(_knob.get_val(), 1.0);
	ASSERT_FALSE(_log._change_arr.empty());
	EXPECT_EQ(_log._change_arr.back()._prio, 50);
	EXPECT_TRUE(_log._reserve_arr.empty());
	EXPECT_EQ(_knob.use_pot().get_mode(), PotBehaviour::Mode_IDLE);
}

TEST_F(KnobTest, DisplayedValueLagsTheMouseExponentially)
{
	_panel._win.mouse_down(Coord2D(100, 100), 1, 0);
	_panel._win.mouse_moved(Coord2D(100, 0));   // target 0.5
	EXPECT_DOUBLE_EQ(_knob.get_val(), 0.0);      // no time has passed
	ManualClock::advance(KNOB_TICK);
	_panel.tick();
	// The gap to the target shrinks by exp(-2 * pi * 3 * dt), a low-pass at 3 Hz. One tick of 0.03
	// s closes about 43 % of it, so the value reaches roughly 0.216 on its way to 0.5.
	EXPECT_NEAR(_knob.get_val(), 0.5 * (1 - std::exp(-2 * M_PI * 3.0 * KNOB_TICK)), 1e-9);
	_panel._win.mouse_up(Coord2D(100, 100), 0);
}

TEST_F(KnobTest, CompatibilityModeTracksAbsolutePositionsWithAVisiblePointer)
{
	set_mouse_behaviour(PersistentMouseSettings::MouseBehaviour_COMPATIBILITY);
	_panel._win.mouse_down(Coord2D(100, 100), 1, 0);
	EXPECT_TRUE(_panel._win.is_pointer_visible());
	_panel._win.mouse_moved(Coord2D(100, 100));
	_panel._win.mouse_moved(Coord2D(100, 60));
	// With absolute positions a repeated event adds nothing: the target stays at 40 / 200 = 0.2.
	// In the default mode the same event would count as a further 40 pixels.
	_panel._win.mouse_moved(Coord2D(100, 60));   // no movement: ignored
	run_ticks(30);
	EXPECT_NEAR(_knob.get_val(), 0.2, 1e-6);
	_panel._win.mouse_up(Coord2D(100, 60), 0);
	// Goes through all the recorded cursor operations of the gesture, since a hide that was undone
	// later would escape the visibility check above.
	for (auto const& rec : _panel._win.use_cursor_recorder().get_records())
	{
		EXPECT_NE(rec._op, CursorService::Op_HIDE);
		EXPECT_NE(rec._op, CursorService::Op_WARP);
	}
}

TEST_F(KnobTest, CornerPressesRunTheValueTowardTheirEnd)
{
	struct Case
	{
		Coord2D _pos;
		float _range;
		int _mode;
		float _speed;
	};
	// The presses lie 18 pixels from the centre in a box that reaches 20. Only the two lower
	// corners start a side click. The sign of the angle range tells which end of the travel is on
	// which side: with -0.75 the lower left is the low end, with 0.75 it is the high end.
	for (Case const& c : { Case { { 82, 118 }, -0.75f, PotBehaviour::Mode_ATTRACTING, -1.0f },
	                       Case { { 118, 118 }, -0.75f, PotBehaviour::Mode_ATTRACTING, 1.0f },
	                       Case { { 82, 118 }, 0.75f, PotBehaviour::Mode_ATTRACTING, 1.0f },
	                       Case { { 118, 118 }, 0.75f, PotBehaviour::Mode_ATTRACTING, -1.0f },
	                       Case { { 100, 100 }, -0.75f, PotBehaviour::Mode_DRAGGING, 0 },
	                       Case { { 100, 82 }, -0.75f, PotBehaviour::Mode_DRAGGING, 0 },
	                       Case { { 82, 82 }, -0.75f, PotBehaviour::Mode_DRAGGING, 0 },
	                       // No angle range: no corner zones.
	                       Case { { 82, 118 }, 0.0f, PotBehaviour::Mode_DRAGGING, 0 } })
	{
		SCOPED_TRACE(::testing::Message() << c._pos.x << "," << c._pos.y << " range " << c._range);
		_knob.set_angles(0.625f, c._range);
		_knob.set_val_auto(0.5, 0);
		_panel._win.mouse_down(c._pos, 1, 0);
		EXPECT_EQ(_knob.use_pot().get_mode(), c._mode);
		if (c._mode == PotBehaviour::Mode_ATTRACTING)
		{
			run_ticks(10);
			// Only the sign of _speed is used, to tell on which side of 0.5 the value must end up.
			EXPECT_EQ(_knob.get_val() > 0.5, c._speed > 0);
			EXPECT_TRUE(_panel._win.is_pointer_visible());
		}
		_panel._win.mouse_up(c._pos, 0);
		// Lets the gesture finish before the next case, which needs its press to start from an
		// idle knob.
		run_ticks(1000);
		ASSERT_FALSE(gesture_runs());
	}
}

// The frame 0 picture, when present, is the zone test's square.
TEST_F(KnobTest, CornerZonesFollowTheFirstButtonFrame)
{
	_panel._win.mouse_down(Coord2D(82, 118), 1, 0);
	EXPECT_EQ(_knob.use_pot().get_mode(), PotBehaviour::Mode_ATTRACTING);
	_panel._win.mouse_up(Coord2D(82, 118), 0);
	// Ends the first gesture at once instead of letting it run out, so that the second press
	// starts from idle.
	_knob.stop_user_action();

	OwnedPic data(Coord2D(60, 60), argb(255, 0, 0, 0));
	// The picture's square reaches 30 pixels from the centre instead of the box's 20. A press 18
	// pixels out is then no longer near its corner, and the same point starts a drag.
	_knob.set_button_pic(0, data.pic(Coord2D(30, 30)));
	_panel._win.mouse_down(Coord2D(82, 118), 1, 0);
	EXPECT_EQ(_knob.use_pot().get_mode(), PotBehaviour::Mode_DRAGGING);
	_panel._win.mouse_up(Coord2D(82, 118), 0);
}

TEST_F(KnobTest, SideClickRampsUpThenRunsOutAfterTheRelease)
{
	_knob.set_val_auto(0.5, 0);
	_panel._win.mouse_down(Coord2D(118, 118), 1, 0);
	run_ticks(40);   // 1.2 s
	// Starting from rest at 0.125 per second squared, the value rises by half of that times the
	// time squared: 0.0625 * 1.44 = 0.09. The real rise is slightly smaller, as the speed bends
	// towards its limit, hence the tolerance of 0.01.
	double const held_val = _knob.get_val();
	// The speed approaches 1/s at 8/64 per second: about 0.09 after 1.2 s.
	EXPECT_NEAR(held_val - 0.5, 0.0625 * 1.2 * 1.2, 0.01);
	_panel._win.mouse_up(Coord2D(118, 118), 0);
	_log.clear();
	run_ticks(200);
	EXPECT_FALSE(gesture_runs());
	// Braking with a time constant of 1/8 s adds little.
	EXPECT_GT(_knob.get_val(), held_val);
	// The speed at the release is about 0.14/s, and 0.14 / 8 adds some 0.017, which is inside the
	// 0.03 allowed.
	EXPECT_LT(_knob.get_val(), held_val + 0.03);
	for (auto const& change : _log._change_arr)
	{
		EXPECT_EQ(change._prio, 50);
	}
}

TEST_F(KnobTest, SidewaysDragDuringASideClickKeepsTheSpeedAfterRelease)
{
	_knob.set_side_click_speed(2.0f);
	_knob.set_val_auto(0.5, 0);
	_panel._win.mouse_down(Coord2D(118, 118), 1, 0);
	_panel._win.mouse_moved(Coord2D(121, 118));   // 3 pixels: no change
	run_ticks(1);
	EXPECT_FALSE(_knob.use_pot().is_attract_mvt_uniform());
	// The distance is taken from the press at x = 118, not from the previous move, so the 3 pixels
	// before do not add up with it.
	_panel._win.mouse_moved(Coord2D(182, 118));   // 64 pixels: 64 * 64 * 2 / 65536 = 0.125/s
	run_ticks(1);
	EXPECT_TRUE(_knob.use_pot().is_attract_mvt_uniform());
	_panel._win.mouse_up(Coord2D(182, 118), 0);
	_log.clear();
	double const v0 = _knob.get_val();
	run_ticks(4);
	// Uniform movement neither speeds up nor brakes after the release: 4 ticks of 0.03 s at
	// 0.125/s add exactly 0.015. It also keeps priority 200 instead of dropping to 50.
	EXPECT_NEAR(_knob.get_val() - v0, 0.125 * 4 * KNOB_TICK, 1e-9);
	EXPECT_EQ(_log._change_arr.back()._prio, 200);
	// Less than 0.5 is left to cover at 0.125/s, so the end is reached in about 4 s and the
	// gesture stops there by itself.
	run_ticks(1000);
	EXPECT_DOUBLE_EQ(_knob.get_val(), 1.0);
	EXPECT_FALSE(gesture_runs());
}

TEST_F(KnobTest, DoubleClickResetsToNeutralWithPriorityOne)
{
	_knob.set_val_auto(0.9, 0);
	_panel._win.mouse_down(Coord2D(100, 100), 1, 0);
	_panel._win.mouse_up(Coord2D(100, 100), 0);
	// The first click's drag ends on the first tick, with nothing moved.
	run_ticks(1);
	EXPECT_FALSE(gesture_runs());
	_log.clear();
	_panel._win.mouse_down(Coord2D(100, 100), 2, 0);
	// The reset is reported during the press itself, as one change and without any tick. The size
	// is asserted because the next lines read element 0.
	ASSERT_EQ(_log._change_arr.size(), 1u);
	EXPECT_DOUBLE_EQ(_log._change_arr[0]._val, 0.5);
	EXPECT_EQ(_log._change_arr[0]._prio, 1);
	EXPECT_FALSE(gesture_runs());
	_panel._win.mouse_up(Coord2D(100, 100), 0);
	EXPECT_DOUBLE_EQ(_knob.get_val(), 0.5);
}

TEST_F(KnobTest, ClickDuringAHeldDragIsIgnoredButOneWhileSettlingRestarts)
{
	_panel._win.mouse_down(Coord2D(100, 100), 1, 0);
	int const timer_id = _knob.use_pot().get_timer_id();
	// Another button pressed during the drag must not take over: the mode and the timer id both
	// stay, even though this point would start a side click on an idle knob.
	_panel._win.right_mouse_down(Coord2D(118, 118), 1, 0);
	EXPECT_EQ(_knob.use_pot().get_mode(), PotBehaviour::Mode_DRAGGING);
	EXPECT_EQ(_knob.use_pot().get_timer_id(), timer_id);
	_panel._win.mouse_up(Coord2D(100, 100), 0);
	EXPECT_TRUE(_knob.is_released());
	// Settling: a corner press starts a side click.
	_panel._win.mouse_down(Coord2D(118, 118), 1, 0);
	EXPECT_EQ(_knob.use_pot().get_mode(), PotBehaviour::Mode_ATTRACTING);
	EXPECT_FALSE(_knob.is_released());
	// A single timer shows that the restarted gesture does not leave the settling one's timer
	// running beside its own.
	EXPECT_EQ(_panel._win.get_running_timers().size(), 1u);
	_panel._win.mouse_up(Coord2D(118, 118), 0);
}

TEST_F(KnobTest, RefusedValueEndsTheGesture)
{
	_panel._win.mouse_down(Coord2D(100, 100), 1, 0);
	_panel._win.mouse_moved(Coord2D(100, 60));
	// The listener refuses from here on, so the first tick that offers a new value ends the
	// gesture although the button is still down. The timer, the hidden pointer and the mouse
	// capture must all be given back then, and the value stays at 0.
	_log._refuse_flag = true;
	run_ticks(1);
	EXPECT_EQ(_knob.use_pot().get_mode(), PotBehaviour::Mode_IDLE);
	EXPECT_FALSE(gesture_runs());
	EXPECT_TRUE(_panel._win.is_pointer_visible());
	EXPECT_EQ(_panel._win.get_mouse_capturer(), nullptr);
	EXPECT_DOUBLE_EQ(_knob.get_val(), 0.0);
	// Later moves do nothing.
	_panel._win.mouse_moved(Coord2D(100, 0));
	EXPECT_DOUBLE_EQ(_knob.get_val(), 0.0);
}

TEST_F(KnobTest, DisabledKnobIgnoresPresses)
{
	_knob.disable();
	_panel._win.mouse_down(Coord2D(100, 100), 1, 0);
	EXPECT_EQ(_knob.use_pot().get_mode(), PotBehaviour::Mode_IDLE);
	EXPECT_FALSE(gesture_runs());
}

// The capture taken away while the button is held counts as a release:
// the reservation ends and the gesture settles and stops.
TEST_F(KnobTest, LostCaptureEndsTheGestureAndItsReservation)
{
	_panel._win.mouse_down(Coord2D(100, 100), 1, 0);
	_panel._win.mouse_moved(Coord2D(100, 80));
	run_ticks(2);
	pengui::ControlInterface other;
	_panel._win.capture_mouse(other, pengui::MouseCapture::TrackingType_PLAIN, nullptr);
	EXPECT_EQ(_log._release_arr, std::vector<int> { 200 });
	EXPECT_FALSE(_knob.is_pressed());
	_log.clear();
	run_ticks(200);
	EXPECT_FALSE(gesture_runs());
	EXPECT_TRUE(_log._reserve_arr.empty());
	// The target set before the capture was lost, 20 / 200 = 0.1, is kept and still reached.
	EXPECT_NEAR(_knob.get_val(), 0.1, 1e-6);
	// The window belongs to the fixture and outlives the local control, so the capture is given up
	// before that control is destroyed.
	_panel._win.release_mouse();
}

TEST_F(KnobTest, WheelDoesNotMoveTheValue)
{
	_knob.set_val_auto(0.3, 0);
	_log.clear();
	_panel._win.scroll_wheel(Coord2D(100, 100), 0, 3, 0);
	EXPECT_DOUBLE_EQ(_knob.get_val(), 0.3);
	EXPECT_TRUE(_log._change_arr.empty());
}

TEST_F(KnobTest, TransparencyRedrawsOnlyOnChange)
{
	_panel._win.redraw_pending();
	// Full opacity is already in force here, so setting it again must not ask for a redraw.
	_knob.set_transparency(1.0f);
	EXPECT_TRUE(_panel._win.get_pending_zones().empty());
	_knob.set_transparency(0.5f);
	EXPECT_EQ(_panel._win.get_pending_zones().size(), 1u);
	_panel._win.redraw_pending();
	// NaN compares unequal to any number, and setting it must count as a change.
	_knob.set_transparency(std::nanf(""));
	EXPECT_EQ(_panel._win.get_pending_zones().size(), 1u);
}

// Spot of 3 x 3 red pixels, hot point in its middle, radius 10.
TEST_F(KnobTest, SpotIsDrawnOnItsCircleAndNothingBelowTheVisibleOpacity)
{
	OwnedPic back(Coord2D(40, 40), argb(255, 0, 0, 0));
	_knob.set_graduation_pic(back.pic(Coord2D(20, 20)));
	OwnedPic spot(Coord2D(3, 3), argb(255, 255, 0, 0));
	_knob.set_spot_pic(spot.pic(Coord2D(1, 1)));
	_knob.set_radius(10);
	_knob.set_val_auto(0.5, 0);
	_panel._win.redraw_pending();
	// At value 0.5 the spot is straight above the centre, so its hot point falls 10 pixels up, on
	// (100, 90).
	EXPECT_EQ(_panel._win.get_pixel(100, 90), argb(255, 255, 0, 0));
	EXPECT_NE(_panel._win.get_pixel(100, 110).r, 255);

	_knob.set_val_auto(1.0, 0);
	_panel._win.redraw_pending();
	EXPECT_GT(_panel._win.get_pixel(107, 107).r, 200);   // 7.07: sub-pixel placement
	// The old spot must be gone: the black graduation picture is painted over it again.
	EXPECT_EQ(_panel._win.get_pixel(100, 90).r, 0);

	_knob.set_transparency(0.003f);
	// Repaints the whole window rather than the pending zones. At this opacity the graduation
	// picture vanishes too, so the bare background shows.
	_panel._win.draw_rect(Rect(0, 0, 320, 240));
	EXPECT_EQ(_panel._win.get_pixel(107, 107), pengui_test::ControlWindow::background());
}

// The knobs that stand in for unshown parameters never get pictures.
TEST_F(KnobTest, AKnobWithoutPicturesDrawsNothingAndTakesItsFirstPictureLater)
{
	// Removing a picture that was never set and stopping a gesture that never began must both be
	// harmless.
	_knob.remove_button_pic(0);
	_knob.stop_user_action();
	_knob.set_val_auto(0.7, 0);
	_knob.highlight(1, true);
	_panel._win.redraw_pending();
	EXPECT_EQ(_panel._win.get_pixel(100, 100), pengui_test::ControlWindow::background());
	EXPECT_EQ(_knob.get_nbr_button_frames(), 1);
	EXPECT_EQ(_knob.get_pic_flags(), 0);

	OwnedPic button(Coord2D(40, 40), argb(255, 0, 0, 255));
	_knob.set_button_pic(0, button.pic(Coord2D(20, 20)));
	_panel._win.draw_rect(Rect(0, 0, 320, 240));
	EXPECT_EQ(_panel._win.get_pixel(100, 100), argb(255, 0, 0, 255));
	EXPECT_DOUBLE_EQ(_knob.get_val(), 0.7);
}

TEST_F(KnobTest, DragSnapsToNotchesUntilAHorizontalStretch)
{
	std::vector<double> notch_arr { 0.0, 0.5, 1.0 };
	_knob.set_notch_list(notch_arr);
	_knob.set_xy_rate(1.0f);
	_panel._win.mouse_down(Coord2D(100, 100), 1, 0);
	// A notch is left only once the next one is clearly closer. At 0.35 the distances are 0.35 and
	// 0.15, a ratio of 2.3, so 0 holds; at 0.4 they are 0.4 and 0.1, a ratio of 4, and the value
	// jumps to 0.5.
	_panel._win.mouse_moved(Coord2D(100, 30));   // raw 0.35: 0 still holds
	run_ticks(40);
	EXPECT_DOUBLE_EQ(_knob.get_val(), 0.0);
	_panel._win.mouse_moved(Coord2D(100, 90));   // raw 0.4: 0.5 is three times closer
	run_ticks(40);
	EXPECT_DOUBLE_EQ(_knob.get_val(), 0.5);
	_panel._win.mouse_moved(Coord2D(100, 90));   // raw 0.45: stays
	run_ticks(40);
	EXPECT_DOUBLE_EQ(_knob.get_val(), 0.5);
	// Sideways: past 16 pixels the value leaves the notch, from the notch,
	// scaled by the rate (two moves of 6 pixels after the crossing).
	for (int i = 0; i < 4; ++i)
	{
		_panel._win.mouse_moved(Coord2D(106, 100));
	}
	run_ticks(40);
	// Counted from the notch at 0.5, not from the raw 0.45. The moves add up to 6, 12, 18 and 24
	// pixels; the third one crosses 16, and the last two give 12 / 200 = 0.06.
	EXPECT_NEAR(_knob.get_val(), 0.5 + 12.0 / 200, 1e-6);
	_panel._win.mouse_up(Coord2D(100, 100), 0);
	_knob.remove_notch_list();
}
