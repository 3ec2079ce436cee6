/*
 * Presses a PushButton on a fake window and checks the events it sends, the animation position and
 * the pixels it leaves. A press reports event 0 at once and starts a timer; timer ticks then
 * compute a position from the time since the press, and the position selects the frame to draw.
 * Frames have distinct colours, so one pixel inside the button tells which is shown. Time comes
 * from a manual clock or, in pos_at, straight from the tick.
 */
#include "CtrlTestKit.h"

#include "pengui/MouseClick.h"
#include "pengui/Notify.h"
#include "pengui/PushButton.h"

#include <gtest/gtest.h>

namespace
{

using pengui::Coord2D;
using pengui::Rect;
using pengui_test::rgb;

// Green rises by 50 per frame, giving 50, 100 and 150; the lit set uses the same greens plus red,
// so neither set can pass for the other.
pengui::AlphaRGB button_frame_col(int i)
{
	return rgb(0, 50 * i + 50, 0);
}

pengui::AlphaRGB lit_frame_col(int i)
{
	return rgb(200, 50 * i + 50, 0);
}

// The 16 x 16 button sits at window (40, 40), so the pixel read at (45, 45) is well inside it. A
// test starts with two frames and the clock at 100 s.
class PushButtonTest : public ::testing::Test
{
protected:
	PushButtonTest()
	{
		_pb.set_box(Rect(0, 0, 16, 16));
		set_frames(2);
		_pb.set_listener(&_listener);
		_w.attach(_pb, Coord2D(40, 40));
	}

	void set_frames(int n)
	{
		_pb.set_nbr_button_frames(n);
		for (int i = 0; i < n; ++i)
		{
			_pb.set_button_pic(i, _w._pics.make(Coord2D(0, 0), Coord2D(16, 16), button_frame_col(i)));
		}
	}

	// The frame shown after a tick at el seconds past the press at 100 s.
	double pos_at(double el)
	{
		// The time travels in the message, so the clock stays where it is. A timer must be
		// running, because its id is what the button receives.
		pengui::Notify tick(_w.only_timer(), 100 + el);
		_pb.send_message(tick);
		return _pb.get_anim_pos();
	}

	pengui_test::ManualClock _clock { 100 };
	pengui_test::RecListener _listener;
	pengui::PushButton _pb;
	pengui_test::CtrlWindow _w;
};

TEST_F(PushButtonTest, PressSendsEventZeroWithTheClickAndPlaysTheDefaultAnimation)
{
	_w._win.mouse_down(Coord2D(45, 45), 1, 4);
	ASSERT_EQ(_listener._event_arr, std::vector<long> { 0 });
	EXPECT_NE(_listener._data_arr [0], nullptr);
	EXPECT_EQ(_listener._priority_arr.size(), 0u);
	int const id = _w.only_timer();
	ASSERT_NE(id, -1);
	EXPECT_FLOAT_EQ(float(_w._win.get_running_timers().at(id)), 0.03f);
	// Pressed from the press on, before the first tick.
	EXPECT_EQ(_w.pixel(45, 45), button_frame_col(1));
	_w._win.mouse_up(Coord2D(45, 45), 0);
	EXPECT_EQ(_listener._event_arr.size(), 1u);

	_clock.set(100.03);
	_w._win.fire_timer(id);
	// The transition lasts 0.1 s. With two frames the position climbs from 0.5 to 1 in the first
	// half, giving 0.8 after 0.03 s, then falls from 0.5 to 0, giving 0.4 after 0.06 s.
	EXPECT_NEAR(_pb.get_anim_pos(), 0.8, 1e-9);
	EXPECT_EQ(_w.pixel(45, 45), button_frame_col(1));
	_clock.set(100.06);
	_w._win.fire_timer(id);
	EXPECT_NEAR(_pb.get_anim_pos(), 0.4, 1e-9);
	EXPECT_EQ(_w.pixel(45, 45), button_frame_col(0));
	// Slightly past 0.1 s, so rounding cannot leave the end just short. This tick puts the
	// position at 0 and stops the timer.
	_clock.set(100.1001);
	_w._win.fire_timer(id);
	EXPECT_EQ(_pb.get_anim_pos(), 0.0);
	EXPECT_TRUE(_w._win.get_running_timers().empty());
}

TEST_F(PushButtonTest, ThreeFramesRiseFromFrameOneToTheLastAndFallBack)
{
	set_frames(3);
	_w._win.mouse_down(Coord2D(45, 45), 1, 0);
	struct Case { double el; double pos; int frame; };
	// The frame is the position times 2, rounded: 0.25 gives 0.5 and frame 1, 0.15 gives 0.3 and
	// frame 0. Just after the middle the position drops from 1.0 to 0.75, so the last frame shows
	// only around the peak.
	Case const case_arr[] = {
		{ 0.0, 0.25, 1 }, { 0.025, 0.625, 1 }, { 0.05, 1.0, 2 }, { 0.0500001, 0.75, 1 }, { 0.075, 0.375, 1 },
		{ 0.09, 0.15, 0 },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_NEAR(pos_at(c.el), c.pos, 1e-5) << c.el;
		EXPECT_EQ(_pb.get_shown_frame(), c.frame) << c.el;
	}
}

TEST_F(PushButtonTest, SingleFrameShowsPositionOne)
{
	set_frames(1);
	_w._win.mouse_down(Coord2D(45, 45), 1, 0);
	// With one frame there is no range to move through, so the position is fixed at 1; two frames
	// would be at 0.7 by now.
	EXPECT_EQ(pos_at(0.02), 1.0);
	EXPECT_EQ(_pb.get_shown_frame(), 0);
}

TEST_F(PushButtonTest, PressWhileAnimatingRestartsWithANewTimer)
{
	_w._win.mouse_down(Coord2D(45, 45), 1, 0);
	int const first = _w.only_timer();
	_clock.set(100.05);
	_w._win.mouse_down(Coord2D(45, 45), 1, 0);
	EXPECT_NE(_w.only_timer(), first);
	EXPECT_EQ(_listener._event_arr.size(), 2u);
	// Counted from the second press at 100.05, this tick comes after 0.03 s, hence 0.8. Counted
	// from the first press it would be 0.2.
	EXPECT_NEAR(pos_at(0.08), 0.8, 1e-9);
}

TEST_F(PushButtonTest, NoTransitionMeansNoTimerButTheEventStillGoes)
{
	// A duration of zero skips the animation altogether, so the button stays on frame 0 and no
	// timer is left to stop.
	_pb.set_transition_time(0.0);
	_w._win.mouse_down(Coord2D(45, 45), 1, 0);
	EXPECT_EQ(_listener._event_arr.size(), 1u);
	EXPECT_TRUE(_w._win.get_running_timers().empty());
	EXPECT_EQ(_w.pixel(45, 45), button_frame_col(0));
}

TEST_F(PushButtonTest, DisabledButtonIgnoresPressesAndFadesItsFrame)
{
	_pb.disable();
	pengui::MouseClick click(Rect(45, 45, 45, 45), Coord2D(45, 45), pengui::MouseClick::MouseState_LEFT,
	                         pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
	// The click is sent straight to the button, because its return value is part of the check: 0
	// when ignored, 1 for a press it takes, and 0 for a release.
	EXPECT_EQ(_pb.send_message(click), 0);
	EXPECT_TRUE(_listener._event_arr.empty());
	_pb.invalidate_all();
	// 0.7 of frame 0's green over the grey background.
	pengui::AlphaRGB const p = _w.pixel(45, 45);
	// The blend gives green 35 + 27 = 62 and red 27, as the frame has no red. At transparency 0
	// the background's 90 remains alone.
	EXPECT_NEAR(p.g, 0.7 * 50 + 0.3 * 90, 2);
	EXPECT_NEAR(p.r, 0.3 * 90, 2);
	_pb.set_disabled_transparency(0.0f);
	_pb.invalidate_all();
	EXPECT_EQ(_w.pixel(45, 45), rgb(90, 90, 90));
	_pb.enable();
	EXPECT_EQ(_pb.send_message(click), 1);
	pengui::MouseClick release(Rect(45, 45, 45, 45), Coord2D(45, 45), pengui::MouseClick::MouseState_RELEASED,
	                           pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
	EXPECT_EQ(_pb.send_message(release), 0);
	EXPECT_EQ(_listener._event_arr.size(), 1u);
}

TEST_F(PushButtonTest, a_lit_button_shows_its_lit_frames_at_rest_and_pressed)
{
	_pb.set_lit(true);
	EXPECT_EQ(_w.pixel(45, 45), button_frame_col(0)) << "no lit frames: as unlit";
	_pb.set_nbr_lit_frames(2);
	for (int i = 0; i < 2; ++i)
	{
		_pb.set_lit_pic(i, _w._pics.make(Coord2D(0, 0), Coord2D(16, 16), lit_frame_col(i)));
	}
	_pb.invalidate_all();
	EXPECT_EQ(_w.pixel(45, 45), lit_frame_col(0));
	_w._win.mouse_down(Coord2D(45, 45), 1, 0);
	EXPECT_EQ(_w.pixel(45, 45), lit_frame_col(1));
	_w._win.mouse_up(Coord2D(45, 45), 0);
	// 0.2 s after the press is beyond the transition, so one tick brings the button back to rest,
	// still on its lit frames.
	_clock.set(100.2);
	_w._win.fire_timer(_w.only_timer());
	EXPECT_EQ(_w.pixel(45, 45), lit_frame_col(0));
	_pb.set_lit(false);
	EXPECT_EQ(_w.pixel(45, 45), button_frame_col(0));
}

TEST_F(PushButtonTest, TopPictureShowsOnlyWhenAskedAndHidingStopsTheAnimation)
{
	_pb.set_top_pic(_w._pics.make(Coord2D(0, 0), Coord2D(4, 4), rgb(255, 0, 0)));
	// Setting the picture does not show it. It covers 4 x 4 pixels from (40, 40), which is why
	// this test reads (41, 41).
	EXPECT_EQ(_w.pixel(41, 41), button_frame_col(0));
	_pb.show_top_pic(true);
	EXPECT_EQ(_w.pixel(41, 41), rgb(255, 0, 0));
	_pb.remove_top_pic();
	_pb.invalidate_all();
	EXPECT_EQ(_w.pixel(41, 41), button_frame_col(0));
	_w._win.mouse_down(Coord2D(45, 45), 1, 0);
	// Detaching in mid-animation must take the timer away, or it would go on firing for a button
	// no longer in the window.
	_w.detach(_pb);
	EXPECT_TRUE(_w._win.get_running_timers().empty());
}

}  // namespace
