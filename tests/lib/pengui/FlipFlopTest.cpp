/*
 * Checks the frame animation, timers and message handling of three controls, FlipFlop, Diode and
 * EmptyCtrl, inside a test window and on a hand-set clock. The two fixtures give a control five
 * frames of distinct colours and attach it, so a test can tell the shown frame both from its index
 * and from a window pixel. Time moves only when a test sets the clock, and a transition advances
 * when the running timer is fired; tick_at does both in that order. Some tests send messages
 * straight to a control, without the window's mouse routing.
 */
#include "CtrlTestKit.h"

#include "pengui/Diode.h"
#include "pengui/EmptyCtrl.h"
#include "pengui/FlipFlop.h"
#include "pengui/MouseClick.h"

#include "pengui/ShowObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using pengui::Coord2D;
using pengui::Rect;
using pengui_test::rgb;

pengui::AlphaRGB frame_col(int i)
{
	// Gives neighbouring frames clearly different colours, within byte range for i from 0 to 5:
	// frame 0 is (0, 200, 100) and frame 4 is (160, 40, 100).
	return rgb(40 * i, 200 - 40 * i, 100);
}

class FlipFlopTest : public ::testing::Test
{
protected:
	FlipFlopTest()
	{
		// The box is relative to the control. Attached at (30, 40), it covers x 30 to 49 and y 40
		// to 49 of the window, so the point (35, 45) used by the tests lies inside.
		_ff.set_box(Rect(0, 0, 20, 10));
		_ff.set_nbr_button_frames(5);
		for (int i = 0; i < 5; ++i)
		{
			_ff.set_button_pic(i, _w._pics.make(Coord2D(0, 0), Coord2D(20, 10), frame_col(i)));
		}
		_ff.set_listener(&_listener);
		_w.attach(_ff, Coord2D(30, 40));
	}

	void press()
	{
		_w._win.mouse_down(Coord2D(35, 45), 1, 0);
		_w._win.mouse_up(Coord2D(35, 45), 0);
	}

	// Fires the running timer at time t, answers the frame then shown.
	int tick_at(double t)
	{
		_clock.set(t);
		// The clock must be set before the timer fires, as the control computes its position from
		// the time of the tick. A refused tick fails the calling test here.
		EXPECT_TRUE(_w._win.fire_timer(_w.only_timer()));
		return _ff.get_shown_frame();
	}

	// Members are destroyed in reverse order, so the window goes first, while the control, its
	// listener and the clock still exist.
	pengui_test::ManualClock _clock { 100 };
	pengui_test::RecListener _listener;
	pengui::FlipFlop _ff;
	pengui_test::CtrlWindow _w;
};

// The value and the listener call come with the press itself; only the picture lags behind, still
// at frame 0 until a tick.
TEST_F(FlipFlopTest, PressWithTransitionSetsTheValueAtOnceAndWalksTheFrames)
{
	_ff.set_transition_time(0.3);
	press();
	EXPECT_EQ(_ff.get_val(), 1.0);
	EXPECT_EQ(_listener._priority_arr, std::vector<int> { 200 });
	ASSERT_TRUE(_ff.is_animating());
	EXPECT_EQ(_ff.get_shown_frame(), 0);
	// Frame = round(4 × elapsed / 0.3) at 0.03 s ticks.
	struct Case { double el; int frame; };
	// At 0.06 s, 4 × 0.06 / 0.3 = 0.8 rounds to frame 1; at 0.27 s, 3.6 rounds to 4. The last
	// frame therefore shows before the transition has ended, which is why the loop also expects
	// is_animating at 0.27 s.
	Case const case_arr[] = {
		{ 0.03, 0 }, { 0.06, 1 }, { 0.09, 1 }, { 0.12, 2 }, { 0.15, 2 },
		{ 0.18, 2 }, { 0.21, 3 }, { 0.24, 3 }, { 0.27, 4 },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_EQ(tick_at(100 + c.el), c.frame) << c.el;
		EXPECT_TRUE(_ff.is_animating()) << c.el;
	}
	EXPECT_EQ(tick_at(100.30), 4);
	EXPECT_FALSE(_ff.is_animating());
	EXPECT_TRUE(_w._win.get_running_timers().empty());
	EXPECT_EQ(_w.pixel(35, 45), frame_col(4));
}

TEST_F(FlipFlopTest, PressDuringTransitionFlipsBackFromTheEndOfThePreviousValue)
{
	_ff.set_transition_time(0.3);
	press();
	EXPECT_EQ(tick_at(100.12), 2);
	// Kept to prove that the second press starts a timer of its own instead of going on with this
	// one.
	int const first_timer = _w.only_timer();
	_clock.set(100.15);
	press();
	EXPECT_EQ(_ff.get_val(), 0.0);
	// The cut transition jumps to the end of the value it was heading for.
	EXPECT_EQ(_ff.get_anim_pos(), 1.0);
	EXPECT_EQ(_ff.get_shown_frame(), 4);
	EXPECT_NE(_w.only_timer(), first_timer);
	// Counted from the second press: 0.075 / 0.3 is a quarter of the way down from 1.0, so
	// position 0.75 and frame 3. At 0.31 s the time is used up and the position stays at 0.
	EXPECT_EQ(tick_at(100.15 + 0.075), 3);
	EXPECT_EQ(tick_at(100.15 + 0.31), 0);
	EXPECT_FALSE(_ff.is_animating());
}

// The fixture sets no transition time, so this relies on the default being an immediate switch.
TEST_F(FlipFlopTest, ZeroTransitionSwitchesAtOnceWithoutTimer)
{
	press();
	EXPECT_EQ(_ff.get_val(), 1.0);
	EXPECT_FALSE(_ff.is_animating());
	EXPECT_TRUE(_w._win.get_running_timers().empty());
	EXPECT_EQ(_w.pixel(35, 45), frame_col(4));
	press();
	EXPECT_EQ(_ff.get_val(), 0.0);
	EXPECT_EQ(_w.pixel(35, 45), frame_col(0));
}

TEST_F(FlipFlopTest, ReleasesAndClicksWhileDisabledAreIgnored)
{
	// Sent directly to the control, since the answer of send_message is what counts: 0 when the
	// message is ignored, 1 when it is taken.
	pengui::MouseClick release(Rect(35, 45, 35, 45), Coord2D(35, 45), pengui::MouseClick::MouseState_RELEASED,
	                           pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
	EXPECT_EQ(_ff.send_message(release), 0);
	_ff.disable();
	pengui::MouseClick click(Rect(35, 45, 35, 45), Coord2D(35, 45), pengui::MouseClick::MouseState_LEFT,
	                         pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
	EXPECT_EQ(_ff.send_message(click), 0);
	EXPECT_EQ(_ff.get_val(), 0.0);
	_ff.enable();
	// The same click object that was refused above is now accepted, so only the disabled state can
	// have caused the refusal.
	EXPECT_EQ(_ff.send_message(click), 1);
	EXPECT_EQ(_ff.get_val(), 1.0);
}

TEST_F(FlipFlopTest, ProgramChangeAnimatesOnlyWithTheIndirectFlag)
{
	_ff.set_transition_time(0.3);
	_ff.set_undirect_anim_flag(true);
	_ff.set_val_user(1.0, 200);
	// The pixel is read before the animation check on purpose: the value change is picked up when
	// the control is redrawn, and frame 0 is still shown at that moment.
	EXPECT_EQ(_w.pixel(35, 45), frame_col(0));
	ASSERT_TRUE(_ff.is_animating());
	EXPECT_EQ(tick_at(100.15), 2);
	EXPECT_EQ(tick_at(100.31), 4);
	EXPECT_FALSE(_ff.is_animating());
	// A redraw without a value change starts nothing.
	_ff.invalidate_all();
	_w.pixel(35, 45);
	EXPECT_FALSE(_ff.is_animating());

	// The transition time is still 0.3 s here, so the direct jump to frame 0 comes from the flag
	// alone.
	_ff.set_undirect_anim_flag(false);
	_ff.set_val_user(0.0, 200);
	EXPECT_EQ(_w.pixel(35, 45), frame_col(0));
	EXPECT_FALSE(_ff.is_animating());
}

TEST_F(FlipFlopTest, TopPictureNeedsTopAlphaAndTransparencyFadesEverything)
{
	_ff.set_top_pic(_w._pics.make(Coord2D(0, 0), Coord2D(10, 10), rgb(255, 255, 255)));
	_ff.invalidate_all();
	EXPECT_EQ(_w.pixel(35, 45), frame_col(0));
	_ff.set_top_alpha(1.0f);
	_ff.invalidate_all();
	EXPECT_EQ(_w.pixel(35, 45), rgb(255, 255, 255));
	_ff.remove_top_pic();
	// The scale runs opposite to the name: 0 makes the control invisible, and the pixel shows the
	// window's own (90, 90, 90).
	_ff.set_transparency(0.0f);
	EXPECT_EQ(_w.pixel(35, 45), rgb(90, 90, 90));
}

TEST_F(FlipFlopTest, RefusedTimerLeavesTheFlipFlopAtRest)
{
	_ff.set_transition_time(0.3);
	// Never attached to a window, so nothing can grant it a timer. The press must still change the
	// value, without leaving a transition that no tick would ever finish.
	pengui::FlipFlop loose;
	loose.set_transition_time(0.3);
	loose.set_box(Rect(0, 0, 5, 5));
	pengui::MouseClick click(Rect(1, 1, 1, 1), Coord2D(1, 1), pengui::MouseClick::MouseState_LEFT,
	                         pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
	EXPECT_EQ(loose.send_message(click), 1);
	EXPECT_EQ(loose.get_val(), 1.0);
	EXPECT_FALSE(loose.is_animating());
}

TEST_F(FlipFlopTest, HidingEndsTheTransition)
{
	_ff.set_transition_time(0.3);
	press();
	ASSERT_NE(_w.only_timer(), -1);
	// Detached in mid-transition: both the animation state and the window's timer have to go, or a
	// tick could still come for a control no longer shown.
	_w.detach(_ff);
	EXPECT_FALSE(_ff.is_animating());
	EXPECT_TRUE(_w._win.get_running_timers().empty());
}

class DiodeTest : public ::testing::Test
{
protected:
	// Polls a lamp state on each refresh, as the clip light's listener does.
	class PollListener : public pengui_test::RecListener
	{
	public:
		void send_custom_event(long code, void* data_ptr) override
		{
			RecListener::send_custom_event(code, data_ptr);
			// The cast is unchecked, so this listener may only be set on a Diode.
			auto& diode = static_cast<pengui::Diode&>(*use_ci());
			if (code == pengui::Diode::EVENT_REFRESH && _lit_flag != (diode.get_val() >= 0.5))
			{
				// The fade is started before the value is set, the same order as in FadeStepTable.
				// Values from 0.5 up count as lit, so nothing restarts while lamp and value agree.
				diode.start_anim();
				diode.set_val_user(_lit_flag ? 1 : 0, 200);
			}
		}
		bool _lit_flag = false;
	};

	DiodeTest()
	{
		_diode.set_box(Rect(0, 0, 10, 10));
		_diode.set_nbr_button_frames(5);
		for (int i = 0; i < 5; ++i)
		{
			_diode.set_button_pic(i, _w._pics.make(Coord2D(0, 0), Coord2D(10, 10), frame_col(i)));
		}
		// Set before attaching, because the refresh timer starts when the diode is shown; the
		// first test expects it to run right after this constructor.
		_diode.set_time_refresh(0.01);
		_diode.set_attack_transition_time(0.0);
		_diode.set_release_transition_time(0.3);
		_diode.set_listener(&_listener);
		_w.attach(_diode, Coord2D(10, 10));
	}

	int tick_at(double t)
	{
		_clock.set(t);
		EXPECT_TRUE(_w._win.fire_timer(_w.only_timer()));
		return _diode.get_shown_frame();
	}

	pengui_test::ManualClock _clock { 100 };
	PollListener _listener;
	pengui::Diode _diode;
	pengui_test::CtrlWindow _w;
};

TEST_F(DiodeTest, LightsAtTheFirstTickAndFadesOutOverTheReleaseTime)
{
	ASSERT_NE(_w.only_timer(), -1);
	// Compared as float because the interval passes through a float on its way to the window, and
	// the widened value differs slightly from the double 0.01.
	EXPECT_FLOAT_EQ(float(_w._win.get_running_timers().begin()->second), 0.01f);
	_listener._lit_flag = true;
	// The fade starts at the tick that saw the change: no time has passed yet.
	EXPECT_EQ(tick_at(100.01), 0);
	EXPECT_EQ(_diode.get_val(), 1.0);
	// With an attack time of 0 the next tick goes straight to the last frame.
	EXPECT_EQ(tick_at(100.02), 4);
	EXPECT_FALSE(_diode.is_animating());
	EXPECT_EQ(_w.pixel(12, 12), frame_col(4));

	_clock.set(101.0);
	_listener._lit_flag = false;
	std::vector<int> frame_arr;
	frame_arr.push_back(tick_at(101.0));
	// 31 ticks of 0.01 s reach 0.31 s, just past the release time of 0.3 s. Repeated frames are
	// dropped, so the list shows that the fade passes through each frame in order, without a jump.
	for (int k = 1; k <= 31; ++k)
	{
		int const f = tick_at(101.0 + 0.01 * k);
		if (f != frame_arr.back())
		{
			frame_arr.push_back(f);
		}
	}
	EXPECT_EQ(frame_arr, (std::vector<int> { 4, 3, 2, 1, 0 }));
	EXPECT_FALSE(_diode.is_animating());
	EXPECT_EQ(_w.pixel(12, 12), frame_col(0));
}

TEST_F(DiodeTest, HiddenDiodeStopsTickingAndShowingAgainKeepsOneTimer)
{
	_w.detach(_diode);
	EXPECT_TRUE(_w._win.get_running_timers().empty());
	EXPECT_EQ(_diode.get_timer_id(), -1);
	_w.attach(_diode, Coord2D(10, 10));
	int const id = _w.only_timer();
	ASSERT_NE(id, -1);
	// A second show replaces the timer instead of leaking the first one.
	pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
	_diode.send_message(show);
	EXPECT_EQ(_w._win.get_running_timers().size(), 1u);
	EXPECT_NE(_w.only_timer(), id);
	// Drops the events recorded so far, so that the check below sees those of a single tick.
	_listener._event_arr.clear();
	tick_at(100.5);
	EXPECT_EQ(_listener._event_arr, std::vector<long> { 2 });
}

TEST(DiodeLifeTest, DestroyingAShownDiodeCancelsItsTimer)
{
	pengui_test::CtrlWindow w;
	// A group of its own that is never drawn, so the diode can die in it.
	pengui::CtrlGroupItem group;
	// Links the group to the window, which lets the diode's timer request arrive there although
	// the group is not part of the window's own tree.
	group.set_father(&w._win);
	auto diode_ptr = std::make_unique<pengui::Diode>();
	diode_ptr->set_time_refresh(0.05);
	group.push_back(*diode_ptr);
	pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
	diode_ptr->send_message(show);
	ASSERT_EQ(w._win.get_running_timers().size(), 1u);
	diode_ptr.reset();
	EXPECT_TRUE(w._win.get_running_timers().empty());
}

TEST(DiodeFadeTest, FadeStepTable)
{
	pengui::Diode d;
	d.set_attack_transition_time(0.2);
	d.set_release_transition_time(0.4);
	pengui_test::ManualClock clock { 100 };
	struct Case { double val; double el; double pos; bool anim; };
	// Each case starts from the end opposite to its value, whatever the case before left: 0.05 /
	// 0.2 gives 0.25 going up, and 0.1 / 0.4 takes 0.25 off 1.0, leaving 0.75. Times beyond the
	// fade length clamp to the end and stop the animation.
	Case const case_arr[] = {
		{ 1.0, 0.0, 0.0, true },    // no time passed: unchanged
		{ 1.0, 0.05, 0.25, true },
		{ 1.0, 0.19, 0.95, true },
		{ 1.0, 0.25, 1.0, false },
		{ 0.0, 0.1, 0.75, true },
		{ 0.0, 0.5, 0.0, false },
	};
	for (Case const& c : case_arr)
	{
		clock.set(100);
		d.start_anim();
		d.set_val_user(c.val, 200);
		d.refresh_time_var(100 + c.el);
		EXPECT_NEAR(d.get_anim_pos(), c.pos, 1e-9) << c.val << " " << c.el;
		EXPECT_EQ(d.is_animating(), c.anim) << c.val << " " << c.el;
	}
}

TEST(EmptyCtrlTest, NeverDrawsNorChangesButItsListenersSeeEveryMessage)
{
	struct SpyListener : pengui_test::RecListener
	{
		void spy_message_pre(pengui::MessageInterface const&) override { ++_nbr_seen; }
		int _nbr_seen = 0;
	} listener;
	pengui::EmptyCtrl ctrl;
	pengui_test::CtrlWindow w;
	ctrl.set_box(Rect(0, 0, 50, 50));
	ctrl.set_listener(&listener);
	w.attach(ctrl, Coord2D(20, 20));
	w._win.mouse_down(Coord2D(30, 30), 1, 0);
	w._win.mouse_up(Coord2D(30, 30), 0);
	ctrl.invalidate_all();
	EXPECT_EQ(w.pixel(30, 30), rgb(90, 90, 90));
	EXPECT_EQ(ctrl.get_val(), 0.0);
	EXPECT_TRUE(listener._val_arr.empty());
	// A lower bound, as attaching and drawing may add messages to the two mouse events.
	EXPECT_GE(listener._nbr_seen, 3);
}

}  // namespace
