/*
 * Drives a spin control through a test window: arrow presses with timed repeat, handle drags in
 * two mouse modes, overlapping parts, refused values and hiding. The fixture stacks the three
 * parts, starts the value at 0.5 and attaches the spin; input goes in through the window and a
 * manual clock, and results are read from the value, the recording listener, pixels, timers and
 * capture. The mouse settings are one shared object, so the fixture sets them before each of its
 * tests and resets them afterwards. Step arithmetic with and without notches is checked on a bare
 * spin.
 */
#include "CtrlTestKit.h"

#include "pengui/MouseClick.h"
#include "pengui/PersistentMouseSettings.h"
#include "pengui/Spin.h"

#include <gtest/gtest.h>

namespace
{

using pengui::Coord2D;
using pengui::PersistentMouseSettings;
using pengui::Rect;
using pengui::Spin;
using pengui_test::rgb;

pengui::AlphaRGB const up_col = rgb(200, 0, 0);
pengui::AlphaRGB const up_down_col = rgb(255, 100, 100);
pengui::AlphaRGB const handle_col = rgb(0, 200, 0);
pengui::AlphaRGB const down_col = rgb(0, 0, 200);

// Up arrow, handle and down arrow stacked 10 pixels apart; the spin sits at
// (20, 20). The mouse setting lives on a node of its own.
class SpinTest : public ::testing::Test
{
protected:
	SpinTest()
	{
		_settings.set_base_path("PlxTest/SpinMouse");
		// Set explicitly, because the handle tests depend on the mode and the settings object
		// outlives a single test.
		_settings.set_mouse_behaviour(PersistentMouseSettings::MouseBehaviour_DEFAULT);
		_spin.set_box(Rect(0, 0, 20, 30));
		_spin.set_button_up_pic_up(pic(0, up_col));
		_spin.set_button_up_pic_down(pic(0, up_down_col));
		_spin.set_button_center_pic_up(pic(10, handle_col));
		_spin.set_button_center_pic_down(pic(10, rgb(0, 255, 100)));
		_spin.set_button_down_pic_up(pic(20, down_col));
		_spin.set_button_down_pic_down(pic(20, rgb(100, 100, 255)));
		_spin.set_listener(&_listener);
		_spin.set_val_user(0.5, 200);
		_w.attach(_spin, Coord2D(20, 20));
	}

	~SpinTest() override
	{
		// The mode is reset while the test's own path is still in force; the path changes back
		// last.
		_settings.set_mouse_behaviour(PersistentMouseSettings::MouseBehaviour_DEFAULT);
		_settings.set_base_path("Brantel");
	}

	pengui::Picture pic(int y, pengui::AlphaRGB col)
	{
		return _w._pics.make(Coord2D(0, y), Coord2D(20, 10), col);
	}

	// Fires the repeat timer at t; answers its period afterwards (0 without timer).
	double tick_at(double t)
	{
		_clock.set(t);
		EXPECT_TRUE(_w._win.fire_timer(_w.only_timer()));
		// The id is looked up again because the tick may have ended the timer or replaced it with
		// a faster one.
		int const id = _w.only_timer();
		return (id < 0) ? 0 : _w._win.get_running_timers().at(id);
	}

	PersistentMouseSettings& _settings = PersistentMouseSettings::get_instance();
	pengui_test::ManualClock _clock { 100 };
	pengui_test::RecListener _listener;
	Spin _spin;
	pengui_test::CtrlWindow _w;
};

TEST(SpinStepTest, StepsMoveByWholeNotchesCountingFromTheNextNotch)
{
	std::vector<double> const notch_arr { 0, 0.25, 0.5, 0.75, 1 };
	std::vector<double> const empty_arr;
	Spin spin;
	struct Case { std::vector<double> const* list; double val; double step; double res; };
	// A step of 0.2 is one notch here, counted from the first notch not below the value. For 0.3
	// that is index 2 (0.5), so a step up gives index 3 (0.75) and a step down index 1 (0.25). The
	// index is held within the list: 1.0 is index 4, and one more stays at 4.
	Case const case_arr[] = {
		{ &notch_arr, 0.3, 0.2, 0.75 },
		{ &notch_arr, 0.3, -0.2, 0.25 },
		{ &notch_arr, 1.0, 0.2, 1.0 },
		{ &notch_arr, 0.3, 0.0, 0.5 },     // a step of 0 snaps up
		{ &notch_arr, 0.0, -0.6, 0.0 },    // before the first notch
		{ &notch_arr, 1.5, -0.2, 1.0 },    // above all: counts from n
		{ nullptr, 0.999, 0.005, 1.004 },  // not clamped here
		{ &empty_arr, 0.4, 0.1, 0.5 },     // an empty list is no list
	};
	for (Case const& c : case_arr)
	{
		if (c.list != nullptr)
		{
			spin.set_notch_list(*c.list);
		}
		else
		{
			spin.remove_notch_list();
		}
		EXPECT_DOUBLE_EQ(spin.step_val(c.val, c.step), c.res) << c.val << " " << c.step;
	}
	spin.set_notch_list(notch_arr);
	EXPECT_EQ(spin.notch_nbr(0.0), 0);
	EXPECT_EQ(spin.notch_nbr(0.3), 2);
	// Above the last notch the answer is the list size, 5. This is why 1.5 with one notch down
	// lands on index 4, which is 1.0.
	EXPECT_EQ(spin.notch_nbr(2.0), 5);
}

TEST_F(SpinTest, HeldArrowStepsAtThePressWaitsThenRepeatsQuickThenVeryQuick)
{
	_w._win.mouse_down(Coord2D(25, 25), 1, 0);
	EXPECT_EQ(_spin.get_button_state(), Spin::ButtonState_UP);
	EXPECT_TRUE(_spin.is_capturing());
	// The press itself makes one quick step of 0.001, before any tick.
	EXPECT_NEAR(_spin.get_val(), 0.501, 1e-9);
	EXPECT_EQ(_w.pixel(25, 25), up_down_col);
	ASSERT_NE(_w.only_timer(), -1);
	EXPECT_FLOAT_EQ(float(_w._win.get_running_timers().begin()->second), 0.1f);

	// Waiting: the tick past 0.5 s only enters quick repeat.
	for (double el = 0.15; el < 0.6; el += 0.1)
	{
		tick_at(100 + el);
		EXPECT_NEAR(_spin.get_val(), 0.501, 1e-9) << el;
	}
	EXPECT_EQ(_spin.get_repeat_mode(), Spin::RepeatMode_QUICK);
	// Quick: 0.001 per tick until 2 s.
	for (double el = 0.65; el < 2.0; el += 0.1)
	{
		EXPECT_FLOAT_EQ(float(tick_at(100 + el)), 0.1f);
	}
	// The 14 ticks from 0.65 to 1.95 s add 0.014 to 0.501.
	EXPECT_NEAR(_spin.get_val(), 0.515, 1e-9);
	// The tick past 2 s makes a quick and a very quick step and speeds the timer up.
	int const quick_id = _w.only_timer();
	EXPECT_FLOAT_EQ(float(tick_at(102.05)), 0.03f);
	EXPECT_EQ(_spin.get_repeat_mode(), Spin::RepeatMode_VERY_QUICK);
	// The new period comes with a new timer, so an id kept from before the tick is stale.
	EXPECT_NE(_w.only_timer(), quick_id);
	// 0.515 plus 0.001 for the quick step and 0.005 for the very quick one.
	EXPECT_NEAR(_spin.get_val(), 0.521, 1e-9);
	tick_at(102.08);
	EXPECT_NEAR(_spin.get_val(), 0.526, 1e-9);
	EXPECT_EQ(_listener._priority_arr.back(), 200);

	_w._win.mouse_up(Coord2D(25, 25), 0);
	EXPECT_TRUE(_w._win.get_running_timers().empty());
	EXPECT_EQ(_spin.get_repeat_mode(), Spin::RepeatMode_WAITING);
	EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
	EXPECT_EQ(_w.pixel(25, 25), up_col);

	// The next press waits 0.5 s again.
	_clock.set(110);
	_w._win.mouse_down(Coord2D(25, 45), 1, 0);
	EXPECT_NEAR(_spin.get_val(), 0.525, 1e-9);
	// This tick only switches to quick repeat; the one at 0.65 s makes the first repeated step.
	tick_at(110.55);
	EXPECT_NEAR(_spin.get_val(), 0.525, 1e-9);
	tick_at(110.65);
	EXPECT_NEAR(_spin.get_val(), 0.524, 1e-9);
}

TEST_F(SpinTest, ValuesAreClampedIntoZeroToOne)
{
	// A press moves by the quick step, so 0.999 + 0.005 = 1.004 is cut to 1.0, and 0.002 - 0.005
	// to 0.0. The cut belongs to the gesture: without notches, step_val lets 1.004 through.
	_spin.set_quick_step(0.005);
	_spin.set_val_user(0.999, 200);
	_w._win.mouse_down(Coord2D(25, 25), 1, 0);
	EXPECT_EQ(_listener._val_arr.back(), 1.0);
	_w._win.mouse_up(Coord2D(25, 25), 0);
	_spin.set_val_user(0.002, 200);
	_w._win.mouse_down(Coord2D(25, 45), 1, 0);
	EXPECT_EQ(_spin.get_val(), 0.0);
}

TEST_F(SpinTest, HandleDragsRelativelyEighteenPixelsMakeATenth)
{
	_w._win.mouse_down(Coord2D(30, 35), 1, 0);
	EXPECT_EQ(_spin.get_button_state(), Spin::ButtonState_HANDLE);
	EXPECT_TRUE(_w._win.get_running_timers().empty());
	EXPECT_FALSE(_w._win.is_pointer_visible());
	// Up is positive: 35 - 17 = 18 pixels add 0.1 to the 0.5 held at the press.
	_w._win.mouse_moved(Coord2D(30, 17));
	EXPECT_NEAR(_spin.get_val(), 0.6, 1e-9);
	// In this mode a move counts from the press point at y 35, not from the move before it: 9
	// pixels down take 0.05 from 0.6. Counted from y 17 it would be 27 pixels, and the value 0.45.
	_w._win.mouse_moved(Coord2D(30, 44));
	EXPECT_NEAR(_spin.get_val(), 0.55, 1e-9);
	_w._win.mouse_up(Coord2D(30, 44), 0);
	EXPECT_TRUE(_w._win.is_pointer_visible());
	_w._win.mouse_moved(Coord2D(30, 10));
	EXPECT_NEAR(_spin.get_val(), 0.55, 1e-9);
}

TEST_F(SpinTest, CompatibilityMouseTracksAbsolutePositions)
{
	_settings.set_mouse_behaviour(PersistentMouseSettings::MouseBehaviour_COMPATIBILITY);
	_w._win.mouse_down(Coord2D(30, 35), 1, 0);
	EXPECT_TRUE(_w._win.is_pointer_visible());
	_w._win.mouse_moved(Coord2D(30, 30));   // the first move is the reference
	EXPECT_NEAR(_spin.get_val(), 0.5, 1e-9);
	// 18 pixels up from the reference at y 30 add 0.1; the press point at y 35 plays no part.
	_w._win.mouse_moved(Coord2D(30, 12));
	EXPECT_NEAR(_spin.get_val(), 0.6, 1e-9);
}

TEST_F(SpinTest, HandleOnTopWinsTheOverlapOtherwiseTheArrowDoes)
{
	_spin.set_button_center_pic_up(_w._pics.make(Coord2D(0, 5), Coord2D(20, 10), handle_col));
	// Window y 27 is spin y 7, inside both the up arrow (0 to 10) and the moved handle (5 to 15).
	_w._win.mouse_down(Coord2D(25, 27), 1, 0);
	EXPECT_EQ(_spin.get_button_state(), Spin::ButtonState_HANDLE);
	_w._win.mouse_up(Coord2D(25, 27), 0);
	_spin.set_handle_on_top(false);
	_w._win.mouse_down(Coord2D(25, 27), 1, 0);
	EXPECT_EQ(_spin.get_button_state(), Spin::ButtonState_UP);
	_w._win.mouse_up(Coord2D(25, 27), 0);
	// Nothing hit: the click is still consumed.
	pengui::MouseClick click(Rect(45, 45, 45, 45), Coord2D(45, 45), pengui::MouseClick::MouseState_LEFT,
	                         pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
	EXPECT_EQ(_spin.send_message(click), 1);
	EXPECT_EQ(_spin.get_button_state(), Spin::ButtonState_NONE);
}

TEST_F(SpinTest, RefusedValueEndsTheGestureAtOnce)
{
	_listener._refuse_flag = true;
	// The listener turns the new value down during the press, so the value must stay at 0.5 and
	// neither timer nor capture may remain to go on with the gesture.
	_w._win.mouse_down(Coord2D(25, 25), 1, 0);
	EXPECT_EQ(_spin.get_button_state(), Spin::ButtonState_NONE);
	EXPECT_TRUE(_w._win.get_running_timers().empty());
	EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
	EXPECT_EQ(_spin.get_val(), 0.5);
}

TEST_F(SpinTest, HidingCancelsTheRepeatAndTheCapture)
{
	_w._win.mouse_down(Coord2D(25, 45), 1, 0);
	// The button is still down here, so leaving the window has to do the clean-up that a release
	// would do.
	_w.detach(_spin);
	EXPECT_TRUE(_w._win.get_running_timers().empty());
	EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
	EXPECT_EQ(_spin.get_button_state(), Spin::ButtonState_NONE);
}

}  // namespace
