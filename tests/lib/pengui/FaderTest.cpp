/*
 * Checks a fader control two ways: as a bare object asked for button positions and wheel frames,
 * and inside an offscreen panel that gets synthetic mouse events. In the panel tests, a press
 * selects dragging or attracting, moves set a target or a speed, and the value then changes as
 * ticks run. Time comes from a manual clock, so a gesture advances only when a test runs ticks.
 * The listener log records what the fader reports, and the window's list of running timers tells
 * whether a gesture is still alive.
 */
#include "pengui/Fader.h"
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
using pengui::Fader;
using pengui::PersistentMouseSettings;
using pengui::PotBehaviour;
using pengui::Rect;
using pengui_test::argb;
using pengui_test::ControlWindow;
using pengui_test::ManualClock;
using pengui_test::OwnedPic;

// Clock advance for one tick, so the 40 ticks given to most drags cover 1.2 clock units.
constexpr double TICK = 0.03;

// A vertical fader at (100, 20) with a travel of 100 pixels and a 20 x 10
// button whose hot point is its middle; value 0.5 (button at y = 70).
class FaderTest : public ::testing::Test
{
protected:
	// The mouse settings are a process-wide singleton, so the default behaviour is set again for
	// every test. The log is cleared last, which leaves each test with only the events it causes
	// itself.
	FaderTest()
	{
		PersistentMouseSettings::get_instance().set_mouse_behaviour(
			PersistentMouseSettings::MouseBehaviour_DEFAULT);
		_fader.set_box(Rect(-10, -5, 10, 105));
		_fader.set_amplitude(100);
		_fader.set_button_pic(_button.pic(Coord2D(10, 5)));
		_fader.set_val_auto(0.5, 0);
		_fader.set_listener(&_log);
		_log.set_ci(_fader);
		_panel.add(_fader, Coord2D(100, 20));
		_panel._win.open(nullptr);
		_log.clear();
	}

	// Runs at most n ticks, stopping early once no timer is left, and returns the number run. The
	// clock moves before the tick so that the tick sees elapsed time. Large counts are therefore
	// only upper bounds.
	int run_ticks(int n)
	{
		int count = 0;
		while (count < n && gesture_runs())
		{
			ManualClock::advance(TICK);
			_panel.tick();
			++count;
		}
		return count;
	}
	// Any timer in the window counts, so this stands for the fader's gesture only while nothing
	// else in the panel runs one.
	bool gesture_runs() const { return !_panel._win.get_running_timers().empty(); }

	ManualClock _clock { 80.0 };
	OwnedPic _button { Coord2D(20, 10), argb(255, 0, 200, 0) };
	pengui_test::ValueLog _log;
	Fader _fader;
	// Declared last and so destroyed first, while the fader, log and picture it works with still
	// exist.
	ControlWindow _panel;
};

}  // namespace

TEST(FaderGeometryTest, ButtonPositionFollowsDirectionAndAmplitude)
{
	struct Case
	{
		Fader::Direction _dir;
		double _val;
		float _x;
		float _y;
	};
	Fader fader;
	fader.set_amplitude(38);
	// A vertical fader has its maximum at the top: value 0.25 gives (1 - 0.25) * 38 = 28.5. A
	// horizontal one grows to the right from 0.
	for (Case const& c : { Case { Fader::Direction_V, 0.0, 0, 38 }, Case { Fader::Direction_V, 1.0, 0, 0 },
	                       Case { Fader::Direction_V, 0.25, 0, 28.5f },
	                       Case { Fader::Direction_H, 0.0, 0, 0 }, Case { Fader::Direction_H, 1.0, 38, 0 } })
	{
		fader.set_direction(c._dir);
		fader.set_val_auto(c._val, 0);
		// No case expects -1, so an output left unwritten fails the check.
		float x = -1;
		float y = -1;
		fader.get_button_pos(x, y);
		EXPECT_FLOAT_EQ(x, c._x);
		EXPECT_FLOAT_EQ(y, c._y);
	}
	float x = 0;
	float y = 0;
	Fader::make_vector(x, y, Fader::Direction_V, 5);
	EXPECT_EQ(std::pair(x, y), std::pair(0.0f, -5.0f));
	Fader::make_vector(x, y, Fader::Direction_H, 5);
	EXPECT_EQ(std::pair(x, y), std::pair(5.0f, 0.0f));
}

TEST(FaderGeometryTest, WheelStripSlidesAndCrossFades)
{
	struct Case
	{
		double _val;
		double _rel_pos;
		double _step;
		Fader::WheelDraw _first;
		Fader::WheelDraw _second;
	};
	Fader fader;
	fader.set_nbr_wheel_frames(4);
	fader.set_wheel_pix_step_per_frame_cycle(8);
	// The value, less the relative position, is divided by the step and multiplied by the 4
	// frames. Its whole part modulo 4 picks the first frame and its fraction f gives offset 2f and
	// opacity 1 - f, a frame being 8 / 4 = 2 pixels. For 0.3 with step 0.25: 1.2 cycles is 4.8
	// frames, so frame 0, offset 1.6, opacity 0.2. The second frame is the next one, wrapping to
	// 0, 2 pixels earlier and with the remaining opacity.
	for (Case const& c : { Case { 0.5, 0, 1, { 2, 0, 1 }, { 3, -2, 0 } },
	                       Case { 0.5625, 0, 1, { 2, 0.5f, 0.75f }, { 3, -1.5f, 0.25f } },
	                       Case { 0.875, 0, 1, { 3, 1, 0.5f }, { 0, -1, 0.5f } },
	                       Case { 0.3, 0, 0.25, { 0, 1.6f, 0.2f }, { 1, -0.4f, 0.8f } },
	                       // Below the relative position the strip runs backward.
	                       Case { 0.0, 0.0625, 1, { 3, 1.5f, 0.25f }, { 0, -0.5f, 0.75f } },
	                       // No value step: frame 0 at rest.
	                       Case { 0.4, 0, 0, { 0, 0, 1 }, { 1, -2, 0 } } })
	{
		SCOPED_TRACE(::testing::Message() << c._val << " step " << c._step);
		fader.set_wheel_rel_pos(float(c._rel_pos));
		fader.set_wheel_pos_step_per_frame_cycle(float(c._step));
		Fader::WheelDraw first {};
		Fader::WheelDraw second {};
		ASSERT_TRUE(fader.find_wheel_frames(c._val, first, second));
		EXPECT_EQ(first._index, c._first._index);
		EXPECT_NEAR(first._offset, c._first._offset, 1e-5);
		EXPECT_NEAR(first._opacity, c._first._opacity, 1e-5);
		EXPECT_EQ(second._index, c._second._index);
		EXPECT_NEAR(second._offset, c._second._offset, 1e-5);
		EXPECT_NEAR(second._opacity, c._second._opacity, 1e-5);
	}
	// With no frames there is nothing to pick, and the call reports it by returning false.
	fader.set_nbr_wheel_frames(0);
	Fader::WheelDraw first {};
	EXPECT_FALSE(fader.find_wheel_frames(0.5, first, first));
}

TEST(FaderGeometryTest, ResizingTheWheelKeepsTheFramesThatRemain)
{
	OwnedPic a(Coord2D(2, 2), argb(255, 1, 1, 1));
	OwnedPic b(Coord2D(3, 3), argb(255, 2, 2, 2));
	Fader fader;
	fader.set_nbr_wheel_frames(2);
	fader.set_wheel_pic(0, a.pic());
	fader.set_wheel_pic(1, b.pic());
	fader.set_wheel_pic(2, b.pic());   // outside: ignored
	// Growing exposes slot 2, which must be empty: the earlier out-of-range write was dropped, not
	// kept for later.
	fader.set_nbr_wheel_frames(3);
	EXPECT_EQ(fader.use_wheel_pic(0).get_data(), a.pic().get_data());
	EXPECT_EQ(fader.use_wheel_pic(1).get_data(), b.pic().get_data());
	EXPECT_FALSE(fader.use_wheel_pic(2).has_data());
	fader.set_nbr_wheel_frames(1);
	EXPECT_EQ(fader.use_wheel_pic(0).get_data(), a.pic().get_data());
}

// The press is 3 right and 2 below the hot point, yet only the movement counts: 20 of 100 pixels
// adds 0.2. At 0.7 the hot point is at y = 20 + 0.3 * 100 = 50, where the cursor reappears.
TEST_F(FaderTest, PressOnTheButtonDragsAndTheCursorReturnsOnTheButton)
{
	_panel._win.mouse_down(Coord2D(103, 72), 1, 0);
	ASSERT_EQ(_fader.use_pot().get_mode(), PotBehaviour::Mode_DRAGGING);
	EXPECT_FALSE(_panel._win.is_pointer_visible());
	_panel._win.mouse_moved(Coord2D(103, 52));   // 20 up: +0.2
	run_ticks(40);
	EXPECT_NEAR(_fader.get_val(), 0.7, 1e-6);
	_panel._win.mouse_up(Coord2D(103, 72), 0);
	EXPECT_TRUE(_panel._win.is_pointer_visible());
	// On the button's hot point, not where the drag started.
	EXPECT_EQ(_panel._win.use_cursor_recorder().get_pos(), Coord2D(100, 50));
	run_ticks(10);
	EXPECT_FALSE(gesture_runs());
}

TEST_F(FaderTest, MouseAmplitudeSetsTheDragTravel)
{
	// This replaces the 100-pixel travel for dragging only: 40 / 400 adds 0.1, where the plain
	// amplitude would have added 0.4.
	_fader.set_mouse_amp(400);
	_panel._win.mouse_down(Coord2D(100, 70), 1, 0);
	_panel._win.mouse_moved(Coord2D(100, 30));   // 40 up of 400
	run_ticks(40);
	EXPECT_NEAR(_fader.get_val(), 0.6, 1e-6);
	_panel._win.mouse_up(Coord2D(100, 30), 0);
}

TEST_F(FaderTest, HorizontalFaderDragsAlongX)
{
	_fader.set_direction(Fader::Direction_H);
	_fader.set_box(Rect(-10, -5, 110, 5));
	// The box changed after the panel was opened, so the coordinates are refreshed before the
	// press at x = 150, which the old box did not cover.
	_panel._root.refresh_coord(Coord2D(0, 0));
	_panel._win.mouse_down(Coord2D(150, 20), 1, 0);   // button at x = 150
	ASSERT_EQ(_fader.use_pot().get_mode(), PotBehaviour::Mode_DRAGGING);
	_panel._win.mouse_moved(Coord2D(175, 20));
	run_ticks(40);
	EXPECT_NEAR(_fader.get_val(), 0.75, 1e-6);
	_panel._win.mouse_up(Coord2D(175, 20), 0);
}

TEST_F(FaderTest, PressBesideTheButtonRunsTowardThePress)
{
	struct Case
	{
		Coord2D _pos;
		float _side_speed;
		float _speed;
	};
	// The expected speed is the signed distance from press to button, plus half a pixel, times the
	// side speed over the amplitude. At y = 40: 70 - 40 + 0.5 = 30.5, giving 0.61 upward; at y =
	// 110: -39.5, giving -0.79.
	for (Case const& c : { Case { { 100, 40 }, 2.0f, 30.5f * 2 / 100 },    // 30 above
	                       Case { { 100, 110 }, 2.0f, -39.5f * 2 / 100 },  // 40 below
	                       Case { { 100, 40 }, 0.0f, 0.0f } })
	{
		SCOPED_TRACE(c._pos.y);
		_fader.set_side_click_speed(c._side_speed);
		_fader.set_val_auto(0.5, 0);
		_panel._win.mouse_down(c._pos, 1, 0);
		EXPECT_EQ(_fader.use_pot().get_mode(), PotBehaviour::Mode_ATTRACTING);
		EXPECT_FLOAT_EQ(_fader.get_attract_speed(), c._speed);
		run_ticks(20);
		if (c._speed == 0)
		{
			EXPECT_DOUBLE_EQ(_fader.get_val(), 0.5);
		}
		else
		{
			EXPECT_EQ(_fader.get_val() > 0.5, c._speed > 0);
		}
		_panel._win.mouse_up(c._pos, 0);
		// The gesture must be over before the next case resets the value, or leftover movement
		// would leak into it.
		run_ticks(1000);
		ASSERT_FALSE(gesture_runs());
	}
}

TEST_F(FaderTest, DraggingAwayFromASideClickMakesItUniform)
{
	_fader.set_side_click_speed(1.0f);
	_panel._win.mouse_down(Coord2D(100, 40), 1, 0);
	// The 16-pixel move replaces the press-distance speed, which would be 0.305, with one that
	// grows as the square of the move: (16 / 256)² = 0.0039.
	_panel._win.mouse_moved(Coord2D(100, 24));   // 16 further up the track
	EXPECT_FLOAT_EQ(_fader.get_attract_speed(), 16.0f * 16 / 65536);
	EXPECT_TRUE(_fader.use_pot().is_attract_mvt_uniform());
	run_ticks(1);   // the speed is taken on a tick while the button is held
	_panel._win.mouse_up(Coord2D(100, 24), 0);
	run_ticks(100000);
	EXPECT_DOUBLE_EQ(_fader.get_val(), 1.0);
}

TEST_F(FaderTest, WheelClickModeDragsOnEveryPress)
{
	_fader.set_wheel_click_mode(true);
	// This spot is 30 pixels above the button and would start an attraction in the normal mode.
	_panel._win.mouse_down(Coord2D(100, 40), 1, 0);
	EXPECT_EQ(_fader.use_pot().get_mode(), PotBehaviour::Mode_DRAGGING);
	_panel._win.mouse_up(Coord2D(100, 40), 0);
}

TEST_F(FaderTest, DoubleClickResetsAndDisabledFaderIgnoresPresses)
{
	_fader.set_neutral_val(0.25);
	_panel._win.mouse_down(Coord2D(100, 70), 2, 0);
	ASSERT_EQ(_log._change_arr.size(), 1u);
	EXPECT_EQ(_log._change_arr[0]._prio, 1);
	EXPECT_DOUBLE_EQ(_fader.get_val(), 0.25);
	EXPECT_FALSE(gesture_runs());
	_panel._win.mouse_up(Coord2D(100, 70), 0);

	_fader.disable();
	// After the reset to 0.25 the button sits at y = 20 + 0.75 * 100 = 95, so this press lands
	// right on it and only the disabled state can keep the mode idle.
	_panel._win.mouse_down(Coord2D(100, 95), 1, 0);
	EXPECT_EQ(_fader.use_pot().get_mode(), PotBehaviour::Mode_IDLE);
}

TEST_F(FaderTest, LostCaptureEndsTheReservationAndTheGestureSettles)
{
	_panel._win.mouse_down(Coord2D(100, 70), 1, 0);
	_panel._win.mouse_moved(Coord2D(100, 60));
	run_ticks(1);
	pengui::ControlInterface other;
	// Another control takes the mouse after a single tick. The release is reported at once, while
	// the 10 pixels already moved are still worked off by later ticks, up to 0.6 and without a new
	// reservation.
	_panel._win.capture_mouse(other, pengui::MouseCapture::TrackingType_PLAIN, nullptr);
	EXPECT_EQ(_log._release_arr, std::vector<int> { 200 });
	_log.clear();
	run_ticks(200);
	EXPECT_FALSE(gesture_runs());
	EXPECT_TRUE(_log._reserve_arr.empty());
	EXPECT_NEAR(_fader.get_val(), 0.6, 1e-6);
	// The capture belongs to a local that ends with this test body, while the window lives on in
	// the fixture.
	_panel._win.release_mouse();
}

// Below 1/256 the fader's own pictures vanish; the wheel strip stays.
TEST_F(FaderTest, TransparencyHidesThePicturesButNotTheWheelStrip)
{
	OwnedPic wheel(Coord2D(20, 110), argb(255, 0, 0, 220));
	_fader.set_nbr_wheel_frames(1);
	_fader.set_wheel_pic(0, wheel.pic(Coord2D(10, 5)));
	// 0.5 / 0.5 is exactly one cycle, so the blue frame has offset 0 and full opacity. It lies
	// under the green button at the sampled pixel.
	_fader.set_wheel_pos_step_per_frame_cycle(0.5f);   // at 0.5 the frame shows alone
	_panel._win.redraw_pending();
	EXPECT_EQ(_panel._win.get_pixel(100, 70), argb(255, 0, 200, 0));
	_fader.set_transparency(0.002f);
	_panel._win.redraw_pending();
	EXPECT_EQ(_panel._win.get_pixel(100, 70), argb(255, 0, 0, 220));
	// Setting the same value again must not request a redraw; the earlier zones were already
	// consumed by the redraw above.
	_fader.set_transparency(0.002f);
	EXPECT_TRUE(_panel._win.get_pending_zones().empty());
}

// A fader without travel cannot turn a press distance into a speed.
TEST_F(FaderTest, SideClickOnAFaderWithoutTravelHasNoSpeed)
{
	_fader.set_amplitude(0);
	_fader.set_side_click_speed(1.0f);
	// With no travel the button stays at y = 20, but the box still reaches y = 125, so the press
	// hits the fader beside its button.
	_panel._win.mouse_down(Coord2D(100, 100), 1, 0);
	EXPECT_EQ(_fader.use_pot().get_mode(), PotBehaviour::Mode_ATTRACTING);
	EXPECT_FLOAT_EQ(_fader.get_attract_speed(), 0.0f);
	run_ticks(5);
	EXPECT_DOUBLE_EQ(_fader.get_val(), 0.5);
	_panel._win.mouse_up(Coord2D(100, 100), 0);
}
