/*
 * Exercises how frames join and leave a View through the frame tree, and what the view lets go of
 * when they leave. The fixture puts a view on a headless window; the tests hang frames under its
 * root frame and drive the view directly with timer and mouse calls. TimedFrame counts its timer
 * calls and lost captures, so a test can compare the counts before and after removal. Frames made
 * on the stack are taken out of the tree before a test returns, because the view lives on until
 * TearDown().
 */
#include "TestFrames.h"

#include "brn/task/RunLoopGui.h"
#include "brn/util/Delegate.h"
#include "brn/zwin/View.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <memory>

using brn::zgeo::Size;
using brn::zwin::Event;
using brn::zwin::EventTypeCounter;
using brn::zwin::Frame;
using brn::zwin::HeadlessDisplay;
using brn::zwin::View;
using brn::zwin::Window;
using brn::zwin::test::HookDispatcher;

namespace
{

// A view of a headless window; the video thread does not run, which frames
// do not need.
class FrameViewTest : public testing::Test
{
protected:
	// Reset and pump come first, so that requests still queued are handled before the new window
	// exists. The flush and pump at the end do the same for what showing the window and attaching
	// the view have queued.
	void SetUp() override
	{
		HeadlessDisplay::use_instance().reset();
		pump();
		_window.reset(Window::create_no_decoration_window("frames"));
		_window->set_bounds(Size(200, 200));
		_window->show();
		_view = std::make_unique<View>(*_window);
		HeadlessDisplay::use_instance().flush_posted();
		pump();
	}

	// The view is built on the window, so it has to go first.
	void TearDown() override
	{
		_view.reset();
		_window.reset();
		pump();
	}

	static void pump() { brn::task::RunLoopGui::use_instance().req_process(); }

	std::unique_ptr<Window> _window;
	std::unique_ptr<View> _view;
};

// Fires a frame timer and takes the capture on a pointer-pass press.
class TimedFrame : public Frame
{
public:
	TimedFrame()
	:	Frame("timed")
	{
		_timer.set<TimedFrame, Event, &TimedFrame::fire>(*this);
		EventTypeCounter cnt;
		cnt.add_mouse_button_state_changed(Event::Pass_POINTER, 1, 1);
		_dispatcher = std::make_unique<HookDispatcher>(cnt, [this](Event& event) {
			// Passes 0 and 1 share the slot.
			if (event.get_type() == Event::Type_MOUSE_BUTTON_PRESSED && event.get_pass() == Event::Pass_POINTER)
			{
				acquire_mouse_capture();
			}
		});
		add(*_dispatcher);
	}

	void fire(Event& /*event*/) { ++_nbr_fired; }
	void mouse_target_lost(Event const& /*event*/) override { ++_nbr_lost; }

	brn::util::Delegate _timer;
	int _nbr_fired = 0;
	int _nbr_lost = 0;

private:
	std::unique_ptr<HookDispatcher> _dispatcher;
};

}  // namespace

// The binding count follows the number of ways up to the view: x under p1 and p2 counts 2, and its
// child leaf counts the same without being touched itself. The view pointer turns null when the
// count falls from 1 to 0.
TEST_F(FrameViewTest, AFrameUnderTwoParentsLeavesTheViewWithItsLastParent)
{
	Frame& root = _view->use_root_frame();
	Frame p1("p1");
	Frame p2("p2");
	Frame x("x");
	Frame leaf("leaf");
	root.insert_top(p1);
	root.insert_top(p2);
	x.insert_top(leaf);
	EXPECT_EQ(x.get_view_ptr(), nullptr);

	p1.insert_top(x);
	EXPECT_EQ(x.get_view_ptr(), _view.get());
	EXPECT_EQ(leaf.get_view_ptr(), _view.get());
	p2.insert_top(x);
	EXPECT_EQ(x.get_view_binding_count(), 2u);
	EXPECT_EQ(leaf.get_view_binding_count(), 2u);

	p1.remove(x);
	EXPECT_EQ(x.get_view_ptr(), _view.get());
	EXPECT_EQ(leaf.get_view_binding_count(), 1u);
	p2.remove(x);
	EXPECT_EQ(x.get_view_ptr(), nullptr);
	EXPECT_EQ(leaf.get_view_ptr(), nullptr);
	EXPECT_EQ(leaf.get_view_binding_count(), 0u);

	x.remove(leaf);
	root.remove(p1);
	root.remove(p2);
}

TEST_F(FrameViewTest, LeavingTheViewTakesTheFramesTimersAndCapture)
{
	Frame& root = _view->use_root_frame();
	TimedFrame timed;
	root.insert_top(timed);
	_view->install_regular_timer(timed._timer);
	_view->timer_notify();
	EXPECT_EQ(timed._nbr_fired, 1);

	_view->mouse_moved(brn::zgeo::Point(10, 10), brn::zgeo::Point(10, 10));
	_view->mouse_button_pressed(1, 1);
	EXPECT_EQ(_view->get_mouse_capture_frame_ptr(), &timed);
	EXPECT_EQ(timed._nbr_lost, 0);

	// Removed while it still holds the capture: the frame is told once through
	// mouse_target_lost(), and the next timer_notify() leaves its count at 1.
	root.remove(timed);
	EXPECT_EQ(_view->get_mouse_capture_frame_ptr(), nullptr);
	EXPECT_EQ(timed._nbr_lost, 1);
	_view->timer_notify();
	EXPECT_EQ(timed._nbr_fired, 1);
}

TEST_F(FrameViewTest, AFrameThatDropsItselfInAHandlerLivesUntilTheActionEnds)
{
	struct SelfDroppingFrame : Frame
	{
		SelfDroppingFrame(int& nbr_deleted) : Frame("dropping"), _nbr_deleted(nbr_deleted) {}
		~SelfDroppingFrame() override { ++_nbr_deleted; }
		int& _nbr_deleted;
	};
	int nbr_deleted = -1;
	auto* const frame_ptr = new SelfDroppingFrame(nbr_deleted);
	nbr_deleted = 0;
	int nbr_seen_after_drop = 0;
	EventTypeCounter cnt;
	cnt.add_mouse_button_state_changed(Event::Pass_POINTER, 1, 1);
	cnt.add_mouse_button_state_changed(Event::Pass_BROADCAST, 1, 1);
	// The frame keeps a link to this dispatcher, which is a local; the frame is deleted within the
	// press below, so the dispatcher outlives it.
	HookDispatcher dispatcher(cnt, [&](Event& event) {
		if (event.get_pass() == Event::Pass_POINTER)
		{
			frame_ptr->remove_from_parents();
			frame_ptr->set_destroyable();
		}
		// Still whole: the bin deletes it when the action ends.
		nbr_seen_after_drop += (nbr_deleted == 0 && frame_ptr->get_parents().empty()) ? 1 : 0;
	});
	frame_ptr->add(dispatcher);
	_view->use_root_frame().insert_top(*frame_ptr);

	_view->mouse_button_pressed(1, 1);
	// One call saw the frame without parents and not yet deleted: the pointer-pass call that
	// dropped it. A later pass reaching the frame would have made this 2.
	EXPECT_EQ(nbr_seen_after_drop, 1);
	EXPECT_EQ(nbr_deleted, 1);
	EXPECT_EQ(_view->use_root_frame().get_nbr_slots(), 0u);
}
