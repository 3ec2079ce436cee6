/*
 * Checks press gestures and drag tracking by recording the callbacks as strings and comparing
 * their order. Most cases hand events straight to one frame or tracker, with position and time set
 * by hand, so nothing waits for a clock. The last test sends native mouse events through a
 * headless window and a view instead, which brings the mouse capture into play. Fixture and table
 * cases reuse one frame, so each case first returns it to idle.
 */
#include "HeadlessTestKit.h"

#include "brn/task/RunLoopGui.h"
#include "brn/task/RunLoopManager.h"
#include "brn/zwin/FrameSignal.h"
#include "brn/zwin/TrackerBase.h"
#include "brn/zwin/View.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/WindowImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using brn::zgeo::Point;
using brn::zgeo::Size;
using brn::zwin::Event;
using brn::zwin::Frame;
using brn::zwin::FrameSignal;
using brn::zwin::NativeEvent;
using brn::zwin::TrackerBase;

namespace
{

typedef std::vector<std::string> Log;

// Records the delegate calls of a signal frame 10 x 10 wide.
class FrameSignalTest : public testing::Test
{
public:
	void SetUp() override
	{
		_frame.set_bounds(Size(10, 10));
		bind<&FrameSignalTest::rollover_begin>(_frame._rollover_begin);
		bind<&FrameSignalTest::rollover_end>(_frame._rollover_end);
		bind<&FrameSignalTest::gesture_begin>(_frame._gesture_begin);
		bind<&FrameSignalTest::gesture_end>(_frame._gesture_end);
		bind<&FrameSignalTest::gesture_entered>(_frame._gesture_entered);
		bind<&FrameSignalTest::gesture_exited>(_frame._gesture_exited);
		bind<&FrameSignalTest::gesture_signal>(_frame._gesture_signal);
	}

	template <void (FrameSignalTest::*M)(FrameSignal::Event&)>
	void bind(brn::util::Delegate& delegate)
	{
		// Delegate::set takes the method as a template argument, so this wrapper has to take it
		// the same way and pass it on.
		delegate.set<FrameSignalTest, FrameSignal::Event, M>(*this);
	}

	void rollover_begin(FrameSignal::Event&) { _log.push_back("rollover_begin"); }
	void rollover_end(FrameSignal::Event&) { _log.push_back("rollover_end"); }
	void gesture_begin(FrameSignal::Event&) { _log.push_back("begin"); }
	void gesture_end(FrameSignal::Event&) { _log.push_back("end"); }
	void gesture_entered(FrameSignal::Event&) { _log.push_back("entered"); }
	void gesture_exited(FrameSignal::Event&) { _log.push_back("exited"); }
	void gesture_signal(FrameSignal::Event&) { _log.push_back("signal"); }

	// What the view would deliver: the pass-1 press, pass-0 drags and release.
	bool send(int32_t type, Event::Pass pass, float x, float y, int click = 1)
	{
		// One event object serves all sends. Without the reset a block from an earlier send would
		// show up in this one's result.
		_event.reset();
		_event.set_type(type);
		_event.set_pass(pass);
		// Time moves on by 0.1 with each event and _time keeps the latest value, which a test can
		// compare with what the frame noted.
		_event.set_time(_time += 0.1);
		_event.use_mouse()._location.set(Point(x, y));
		_event.use_mouse()._button = (type == Event::Type_USER_INPUT_LOST) ? 0 : 1;
		// Down for moves as well, since the moves sent here are drags; a release is the one event
		// that reports the button up.
		_event.use_mouse()._button_down_flag = (type != Event::Type_MOUSE_BUTTON_RELEASED);
		_event.use_mouse()._click_count = click;
		// The frame has to be on the event's path while it is dispatched. The pop below undoes
		// this, so the path does not grow from send to send.
		_event.push(_frame);
		_frame.dispatch(_event);
		_event.pop();
		// A blocked event means that the frame has taken it.
		return _event.is_blocked();
	}
	bool press(float x, float y, int click = 1) { return send(Event::Type_MOUSE_BUTTON_PRESSED, Event::Pass_POINTER, x, y, click); }
	bool drag(float x, float y) { return send(Event::Type_MOUSE_MOVED, Event::Pass_TARGET, x, y); }
	bool release(float x, float y) { return send(Event::Type_MOUSE_BUTTON_RELEASED, Event::Pass_TARGET, x, y); }
	void lose() { send(Event::Type_USER_INPUT_LOST, Event::Pass_BROADCAST, 0, 0); }
	void cross(bool enter_flag, Event::Pass pass = Event::Pass_POINTER)
	{
		// Calls the enter and exit handlers directly, so no position is needed and the pass can be
		// chosen freely.
		_event.reset();
		_event.set_pass(pass);
		if (enter_flag)
		{
			_frame.mouse_entered(_event);
		}
		else
		{
			_frame.mouse_exited(_event);
		}
	}

	FrameSignal _frame;
	Event _event;
	Log _log;
	double _time = 0;
};

}  // namespace

TEST_F(FrameSignalTest, GestureSequences)
{
	struct Case
	{
		char const* name_0;
		std::function<void(FrameSignalTest&)> act;
		Log expected;
	};
	// A gesture is strictly nested: entered and exited come in pairs between begin and end, and a
	// signal falls while the pointer is inside. A release inside is followed by rollover_begin,
	// because the pointer still rests on the frame.
	const Case case_arr[] = {
		{ "click inside after rollover",
		  [](FrameSignalTest& t) {
			  // The rollover is open when the press comes, so it has to end before the gesture
			  // begins.
			  t.cross(true);
			  t.press(5, 5);
			  t.release(5, 5);
		  },
		  { "rollover_begin", "rollover_end", "begin", "entered", "signal", "exited", "end", "rollover_begin" } },
		{ "click inside",
		  [](FrameSignalTest& t) {
			  t.press(5, 5);
			  t.release(5, 5);
		  },
		  { "begin", "entered", "signal", "exited", "end", "rollover_begin" } },
		{ "drag out and release outside",
		  [](FrameSignalTest& t) {
			  t.press(5, 5);
			  // x = 20 is outside a frame 10 wide, so this drag brings exited. The release then
			  // adds only end, with no signal and no rollover.
			  t.drag(20, 5);
			  t.release(20, 5);
		  },
		  { "begin", "entered", "exited", "end" } },
		{ "drag out and back in",
		  [](FrameSignalTest& t) {
			  t.press(5, 5);
			  // -1 is out on the left and (9, 9) is back inside. What counts for the signal is
			  // where the button is released, not whether the pointer stayed inside all along.
			  t.drag(-1, 5);
			  t.drag(9, 9);
			  t.release(9, 9);
		  },
		  { "begin", "entered", "exited", "entered", "signal", "exited", "end", "rollover_begin" } },
		{ "input lost during the gesture",
		  [](FrameSignalTest& t) {
			  t.press(5, 5);
			  // Lost input closes the gesture like a release outside, with exited and end but no
			  // signal. The release that follows finds no gesture and logs nothing.
			  t.lose();
			  t.release(5, 5);
		  },
		  { "begin", "entered", "exited", "end" } },
		{ "signal on press",
		  [](FrameSignalTest& t) {
			  // The log must stay the same as for a plain click, with one signal: once it is sent
			  // on the press, the release must not send another.
			  t._frame.set_signal_on_press(true);
			  t.press(5, 5);
			  t.release(5, 5);
		  },
		  { "begin", "entered", "signal", "exited", "end", "rollover_begin" } },
		{ "double click is a press",
		  [](FrameSignalTest& t) {
			  t.press(5, 5, 2);
			  t.release(5, 5);
		  },
		  { "begin", "entered", "signal", "exited", "end", "rollover_begin" } },
		{ "crossings of pass 2 and during a gesture",
		  [](FrameSignalTest& t) {
			  // A crossing of this pass opens no rollover, or the press would log a rollover_end.
			  // The exit during the gesture leaves a single exited in the log, and the second lose
			  // adds nothing.
			  t.cross(true, Event::Pass_BROADCAST);
			  t.press(5, 5);
			  t.cross(false);
			  t.lose();
			  t.lose();
		  },
		  { "begin", "entered", "exited", "end" } },
		{ "events without a gesture",
		  [](FrameSignalTest& t) {
			  t.release(5, 5);
			  t.drag(5, 5);
			  t.lose();
		  },
		  {} },
	};
	for (Case const& c : case_arr)
	{
		FrameSignalTest& t = *this;
		t._log.clear();
		t._frame.set_signal_on_press(false);
		// Ends a rollover left open by the previous case. The second clear then drops what this
		// logs, so each case starts from an empty log.
		t.cross(false);
		t._log.clear();
		c.act(t);
		EXPECT_EQ(t._log, c.expected) << c.name_0;
		// Closes a gesture that a case might leave open, so that it cannot reach into the next
		// one.
		t.lose();
	}
}

TEST_F(FrameSignalTest, PressOutsideIsLeftToFramesBelow)
{
	// The right edge does not belong to the frame: x = 10 misses a width of 10, while (0, 0) below
	// hits. An event that is not blocked can go on to other frames.
	EXPECT_FALSE(press(10, 3));
	EXPECT_FALSE(press(-0.5f, 3));
	EXPECT_TRUE(_log.empty());
	EXPECT_FALSE(_frame.get_event()._gesture_flag);
	EXPECT_TRUE(press(0, 0));
	// After a press that was taken, the frame blocks the drags and the release wherever they fall,
	// because they belong to its gesture.
	EXPECT_TRUE(drag(50, 50));
	EXPECT_TRUE(release(50, 50));
}

TEST_F(FrameSignalTest, HitTestAnswerLeavesTheInsideFlagAlone)
{
	// A hit test that says "inside" everywhere makes a release far away count.
	struct Everywhere
	{
		void hit(FrameSignal::Event& e) { e._inside_flag = true; }
	} everywhere;
	_frame._hit_test.set<Everywhere, FrameSignal::Event, &Everywhere::hit>(everywhere);
	// Far outside the 10 x 10 bounds, yet the press starts a gesture, since the hit test answers
	// in place of the bounds.
	press(100, 100);
	EXPECT_TRUE(_frame.get_event()._inside_flag);
	release(100, 100);
	EXPECT_EQ(_log, (Log { "begin", "entered", "signal", "exited", "end", "rollover_begin" }));
	EXPECT_DOUBLE_EQ(_frame.get_event()._current_time, _time);
}

namespace
{

// Logs the hooks that TrackerBase calls and can refuse a start, so that the tests see which way a
// track ended.
class TestTracker : public TrackerBase
{
public:
	TestTracker(Frame& frame, bool threshold_flag) : TrackerBase(frame) { set_drag_threshold(threshold_flag); }

	bool _accept_flag = true;
	Log _log;

private:
	bool do_start(Event&) override
	{
		_log.push_back("start");
		// The answer decides whether tracking begins: after false the tracker stays idle and the
		// press is not blocked.
		return _accept_flag;
	}
	void do_track(Event&) override { _log.push_back("track"); }
	void do_commit(Event&) override { _log.push_back("commit"); }
	void do_revert() override { _log.push_back("revert"); }
};

// Fills in the caller's event and returns the same object, so it can be prepared inside a call. It
// does not reset, so a block from an earlier call stays until the test clears it.
Event& mouse_event(Event& event, int32_t type, double time, float x, float y)
{
	event.set_type(type);
	event.set_time(time);
	event.use_mouse()._location.set(Point(x, y));
	return event;
}

}  // namespace

TEST(TrackerBaseTest, ThresholdNeedsMoreThanThreePixelsOrOneSecond)
{
	struct Case
	{
		bool threshold_flag;
		float dx;
		float dy;
		double dt;
		bool track_flag;
	};
	// The distances along both axes are added: (2, 2) gives 4 and tracks, although the straight
	// line is only about 2.83, while (2, 1) and (3, 0) give 3 and do not. (-2, -2) shows that the
	// sign does not matter. A full second is enough without movement, 0.99 is not. With the
	// threshold off, the first move tracks at once.
	const Case case_arr[] = {
		{ true, 2, 1, 0.5, false }, { true, 2, 2, 0.5, true },  { true, -2, -2, 0.1, true },
		{ true, 0, 0, 1.0, true },  { true, 3, 0, 0.99, false }, { false, 0, 0, 0, true },
	};
	for (Case const& c : case_arr)
	{
		Frame frame("f");
		TestTracker tracker(frame, c.threshold_flag);
		Event event;
		event.use_mouse()._click_location.set(Point(10, 10));
		tracker.start(mouse_event(event, Event::Type_MOUSE_BUTTON_PRESSED, 5.0, 10, 10));
		EXPECT_TRUE(event.is_blocked());
		// Clears the block set by start, so the next check shows what track itself did.
		event.reset();
		tracker.track(mouse_event(event, Event::Type_MOUSE_MOVED, 5.0 + c.dt, 10 + c.dx, 10 + c.dy));
		EXPECT_EQ(event.is_blocked(), c.track_flag);
		EXPECT_EQ(tracker.get_state(), c.track_flag ? TrackerBase::State_TRACKING : TrackerBase::State_STARTED);
		EXPECT_EQ(tracker._log.size(), c.track_flag ? 2u : 1u) << c.dx << " " << c.dy << " " << c.dt;
	}
}

TEST(TrackerBaseTest, StopCommitsOrRevertsAndRefusedStartStaysIdle)
{
	Frame frame("f");
	TestTracker tracker(frame, false);
	Event event;

	tracker._accept_flag = false;
	tracker.start(mouse_event(event, Event::Type_MOUSE_BUTTON_PRESSED, 1, 0, 0));
	EXPECT_FALSE(event.is_blocked());
	EXPECT_FALSE(tracker.is_tracking());
	// With nothing started, neither a lost target nor a release may call a hook, so the log stays
	// at the one refused start.
	tracker.mouse_target_lost();
	event.reset();
	tracker.stop(mouse_event(event, Event::Type_MOUSE_BUTTON_RELEASED, 1, 0, 0));
	EXPECT_FALSE(event.is_blocked());
	EXPECT_EQ(tracker._log, (Log { "start" }));

	tracker._accept_flag = true;
	tracker._log.clear();
	tracker.start(mouse_event(event, Event::Type_MOUSE_BUTTON_PRESSED, 1, 0, 0));
	event.reset();
	tracker.stop(mouse_event(event, Event::Type_MOUSE_BUTTON_RELEASED, 1, 0, 0));
	EXPECT_TRUE(event.is_blocked());
	tracker.start(mouse_event(event, Event::Type_MOUSE_BUTTON_PRESSED, 1, 0, 0));
	event.reset();
	// The same call as for a commit, but the event type turns it into a revert, and the event
	// stays unblocked.
	tracker.stop(mouse_event(event, Event::Type_USER_INPUT_LOST, 1, 0, 0));
	EXPECT_FALSE(event.is_blocked());
	tracker.start(mouse_event(event, Event::Type_MOUSE_BUTTON_PRESSED, 1, 0, 0));
	// The third way out takes no event at all; it reverts too and leaves the tracker idle.
	tracker.mouse_target_lost();
	EXPECT_EQ(tracker.get_state(), TrackerBase::State_IDLE);
	EXPECT_EQ(tracker._log, (Log { "start", "commit", "start", "revert", "start", "revert" }));
}

TEST(FrameSignalViewTest, ANativeClickAndADragOutRunThroughTheCapture)
{
	brn::zwin::HeadlessDisplay::use_instance().reset();
	brn::task::RunLoopGui& gui = brn::task::RunLoopGui::use_instance();
	// Makes this loop the current one until the matching pop_current at the end of the test.
	brn::task::RunLoopManager::use_instance().push_current(gui);
	std::unique_ptr<brn::zwin::Window> window(brn::zwin::Window::create_no_decoration_window("signal"));
	window->set_origin(Point(100, 50));
	window->set_bounds(Size(200, 200));
	window->show();
	auto view = std::make_unique<brn::zwin::View>(*window);
	FrameSignal button;
	// With its bounds the button covers 20 to 60 across and 20 to 40 down in the root frame.
	button.set_origin(Point(20, 20));
	button.set_bounds(Size(40, 20));
	view->use_root_frame().insert_top(button);
	gui.req_process();

	struct Recorder
	{
		void signal(FrameSignal::Event&) { _log.push_back("signal"); }
		void end(FrameSignal::Event&) { _log.push_back("end"); }
		Log _log;
	} rec;
	button._gesture_signal.set<Recorder, FrameSignal::Event, &Recorder::signal>(rec);
	button._gesture_end.set<Recorder, FrameSignal::Event, &Recorder::end>(rec);
	auto send = [&](int32_t kind, float x, float y) {
		NativeEvent event = plx_test::make_mouse(kind, x, y);
		window->use_impl().dispatch(event);
	};

	// (30, 25) is inside the button, at (10, 5) in its own coordinates. The window's origin of
	// (100, 50) does not enter into it.
	send(NativeEvent::Kind_MOUSE_DOWN, 30, 25);
	send(NativeEvent::Kind_MOUSE_UP, 30, 25);
	EXPECT_EQ(rec._log, (Log { "signal", "end" }));

	// Released far outside: the capture still brings the release, and no signal.
	rec._log.clear();
	send(NativeEvent::Kind_MOUSE_DOWN, 30, 25);
	send(NativeEvent::Kind_MOUSE_DRAGGED, 150, 150);
	send(NativeEvent::Kind_MOUSE_UP, 150, 150);
	EXPECT_EQ(rec._log, (Log { "end" }));
	EXPECT_FALSE(button.get_event()._gesture_flag);

	// Taken down from the inside out: the button is a local and leaves the root frame before the
	// view goes, and the view goes before the window it was built on. The last req_process runs
	// while the loop is still current.
	view->use_root_frame().remove(button);
	view.reset();
	window.reset();
	gui.req_process();
	brn::task::RunLoopManager::use_instance().pop_current(gui);
}
