/*
 * Feeds hand-made native events to a headless window and checks, as lines of text, what its view
 * passes on to a recorder on the root frame. send dispatches at once, while work the view posts to
 * the GUI loop waits for pump, so taking the lines before and after a pump tells the two apart.
 * The order in the fixture matters: the loop is pushed before the window and view are made, and
 * popped after both are gone and the loop has been pumped.
 */
#include "HeadlessTestKit.h"

#include "brn/task/RunLoopGui.h"
#include "brn/task/RunLoopManager.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/Frame.h"
#include "brn/zwin/View.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/ApplicationImpl.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/ViewImpl.h"
#include "brn/zwin/headless/WindowImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using brn::zgeo::Point;
using brn::zgeo::Size;
using brn::zwin::Frame;
using brn::zwin::HeadlessDisplay;
using brn::zwin::NativeEvent;
using brn::zwin::View;
using brn::zwin::Window;
using plx_test::make_key;
using plx_test::make_mouse;
using Lines = std::vector<std::string>;

namespace
{

constexpr uint32_t SHIFT = 1u << 0;
// Bits of the modifier mask given to make_key; this one shows up as cmd in the recorded lines.
constexpr uint32_t CONTROL = 1u << 2;

NativeEvent make_control(int32_t kind)
{
	return NativeEvent(NativeEvent::Class_CONTROL, kind);
}

NativeEvent make_text(std::string const& text)
{
	NativeEvent event(NativeEvent::Class_TEXT, NativeEvent::Kind_TEXT_UNICODE_FOR_KEY);
	// The record carries a flag beside the text, so the two are set together.
	event._text_flag = true;
	event._text = text;
	return event;
}

NativeEvent make_wheel(int32_t axis, int32_t delta)
{
	// A wheel record is a mouse record without a button and with a click count of 0. 10,10 lies
	// inside the 200 x 200 view.
	NativeEvent event = make_mouse(NativeEvent::Kind_MOUSE_WHEEL_MOVED, 10, 10, 0, 0);
	event._wheel_axis = axis;
	event._wheel_delta = delta;
	return event;
}

// A window of 200 x 200 at (100, 50) filled by its view, whose root frame
// records the input calls. The video thread does not run: the view has no
// drawing side, which input does not need.
class ViewInputTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		HeadlessDisplay::use_instance().reset();
		// The GUI loop is live on this thread, as in the installer.
		brn::task::RunLoopManager::use_instance().push_current(brn::task::RunLoopGui::use_instance());
		// Runs what is still waiting in the loop before the new view exists.
		pump();
		_window.reset(Window::create_no_decoration_window("test"));
		_window->set_origin(Point(100, 50));
		_window->set_bounds(Size(200, 200));
		_window->show();
		_view = std::make_unique<View>(*_window);
		_view->use_root_frame().add(_rec);
		// Making a view posts work to the loop, its layout notice for one. It runs here and its
		// lines are dropped, so a test starts with an empty record.
		pump();
		_rec._lines.clear();
	}

	void TearDown() override
	{
		// The view is built on the window and therefore goes first.
		_view.reset();
		_window.reset();
		// Runs what is still posted while this loop is the current one; the pop must come after
		// it.
		pump();
		brn::task::RunLoopManager::use_instance().pop_current(brn::task::RunLoopGui::use_instance());
	}

	static void pump()
	{
		// Makes one pass over the posted requests and returns.
		brn::task::RunLoopGui::use_instance().req_process();
	}

	int32_t send(NativeEvent event)
	{
		// The event came in by value, so anything dispatch writes into it is lost to the caller. A
		// test that needs such a field calls dispatch itself, as the drag test does.
		return _window->use_impl().dispatch(event);
	}

	Lines take()
	{
		Lines lines;
		// The swap leaves the recorder empty, so the next call returns only what came after this
		// one.
		lines.swap(_rec._lines);
		return lines;
	}

	// Declared before the view whose root frame it is added to, so it also outlives that view.
	plx_test::RecordingDispatcher _rec;
	std::unique_ptr<Window> _window;
	std::unique_ptr<View> _view;
};

TEST_F(ViewInputTest, NativeEventsBecomeTheViewsInputCallsInOrder)
{
	struct Case
	{
		char const* name;
		std::vector<NativeEvent> events;
		// Recorder lines: a move gives the location and, after d, the distance from the previous
		// one. A key gives a code and the letter's index counted from a (a is 0, k is 10), or
		// -1/-1 when only modifiers changed.
		Lines expected;
	};
	// x 250 is beyond the view's width of 200, but the view that took the press still gets the
	// drag.
	NativeEvent dragged_out = make_mouse(NativeEvent::Kind_MOUSE_DRAGGED, 250, 20);
	// Distances start from 0,0: a press at 10,20 first gives d 10,20, then a second move with d
	// 0,0 before the press itself. A drag from 10,10 to 250,20 gives d 240,10, and repeating it
	// gives only another exit. In the case with two modifiers both releases name shift cmd, the
	// mask of the last press, although only shift was still down before the second one.
	std::vector<Case> const cases = {
		{ "a click moves to the spot, then presses and releases",
		  { make_mouse(NativeEvent::Kind_MOUSE_DOWN, 10, 20), make_mouse(NativeEvent::Kind_MOUSE_UP, 10, 20) },
		  { "move 10,20 d 10,20", "move 10,20 d 0,0", "press 1 x1", "release 1" } },
		{ "the secondary button is button 2, a double click counts 2",
		  { make_mouse(NativeEvent::Kind_MOUSE_DOWN, 0, 0, NativeEvent::Button_SECONDARY, 2),
		    make_mouse(NativeEvent::Kind_MOUSE_UP, 0, 0, NativeEvent::Button_SECONDARY) },
		  { "move 0,0 d 0,0", "press 2 x2", "release 2" } },
		{ "the middle button raises nothing",
		  { make_mouse(NativeEvent::Kind_MOUSE_DOWN, 30, 30, NativeEvent::Button_MIDDLE),
		    make_mouse(NativeEvent::Kind_MOUSE_UP, 30, 30, NativeEvent::Button_MIDDLE) },
		  { } },
		{ "dragging out of the view while pressed keeps the view and reports the exit",
		  { make_mouse(NativeEvent::Kind_MOUSE_DOWN, 10, 10), dragged_out, dragged_out },
		  { "move 10,10 d 10,10", "move 10,10 d 0,0", "press 1 x1",
		    "move 250,20 d 240,10", "exit 250,20 d 0,0", "exit 250,20 d 0,0" } },
		{ "a wheel on axis 1 is vertical; on another axis it is no move at all",
		  { make_wheel(1, 3), make_wheel(0, -2), make_wheel(2, 5) },
		  { "wheel 0,3", "wheel -2,0" } },
		{ "a letter key with shift: code of A, letter 0",
		  { make_key(NativeEvent::Kind_KEY_DOWN, 'a', SHIFT), make_key(NativeEvent::Kind_KEY_REPEAT, 'a', SHIFT),
		    make_key(NativeEvent::Kind_KEY_UP, 'a', SHIFT) },
		  { "key+ 61/0 shift", "key= 61/0 shift", "key- 61/0 shift" } },
		{ "shift alone is one press and one release of a modifiers-only key",
		  { make_key(NativeEvent::Kind_KEY_MODIFIERS_CHANGED, 0, SHIFT),
		    make_key(NativeEvent::Kind_KEY_MODIFIERS_CHANGED, 0, 0) },
		  { "key+ -1/-1 shift", "key- -1/-1 shift" } },
		{ "a second modifier counts only by the whole mask",
		  { make_key(NativeEvent::Kind_KEY_MODIFIERS_CHANGED, 0, CONTROL),
		    make_key(NativeEvent::Kind_KEY_MODIFIERS_CHANGED, 0, CONTROL | SHIFT),
		    make_key(NativeEvent::Kind_KEY_MODIFIERS_CHANGED, 0, SHIFT),
		    make_key(NativeEvent::Kind_KEY_MODIFIERS_CHANGED, 0, 0) },
		  { "key+ -1/-1 cmd", "key+ -1/-1 shift cmd", "key- -1/-1 shift cmd", "key- -1/-1 shift cmd" } },
		{ "typed text arrives as it is",
		  { make_text("\xC3\xA9t\xC3\xA9") },
		  { "text \xC3\xA9t\xC3\xA9" } },
	};
	// A case must not see the pointer location or the buttons left by the one before, or its
	// distances would differ; so it gets a new window and view.
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		for (NativeEvent const& event : c.events)
		{
			send(event);
		}
		EXPECT_EQ(c.expected, take());
		TearDown();
	}
}

TEST_F(ViewInputTest, KeyboardEventsAreHandledOnlyWhenAFrameBlocksThem)
{
	EXPECT_EQ(NativeEvent::Result_NOT_HANDLED, send(make_key(NativeEvent::Kind_KEY_DOWN, 'x')));
	EXPECT_EQ(NativeEvent::Result_NOT_HANDLED, send(make_mouse(NativeEvent::Kind_MOUSE_DOWN, 5, 5)));
	// The dispatch result follows this flag: keys were not handled before it, while a key release
	// and a text are handled from here on.
	_rec._block_keys_flag = true;
	EXPECT_EQ(NativeEvent::Result_HANDLED, send(make_key(NativeEvent::Kind_KEY_UP, 'x')));
	EXPECT_EQ(NativeEvent::Result_HANDLED, send(make_text("x")));
	// Mouse input never counts, blocked or not.
	EXPECT_EQ(NativeEvent::Result_NOT_HANDLED, send(make_mouse(NativeEvent::Kind_MOUSE_UP, 5, 5)));
}

TEST_F(ViewInputTest, AMouseUpWithoutPressReachesNoView)
{
	// A release goes to the view that took the press. None did, so nothing is recorded, although
	// 10,10 lies inside the view.
	EXPECT_EQ(NativeEvent::Result_NOT_HANDLED, send(make_mouse(NativeEvent::Kind_MOUSE_UP, 10, 10)));
	EXPECT_TRUE(take().empty());
	EXPECT_EQ(nullptr, _window->use_impl().get_mouse_down_view());
}

TEST_F(ViewInputTest, TheMouseDownViewIsForgottenAfterTheRelease)
{
	send(make_mouse(NativeEvent::Kind_MOUSE_DOWN, 10, 10));
	// The window remembers the pressed view until the release; this is what keeps a drag with its
	// view outside the bounds.
	EXPECT_EQ(&_view->use_impl(), _window->use_impl().get_mouse_down_view());
	send(make_mouse(NativeEvent::Kind_MOUSE_UP, 10, 10));
	EXPECT_EQ(nullptr, _window->use_impl().get_mouse_down_view());
	// Drops the lines of the click, so the check below sees the plain move alone.
	take();
	// Outside every view: no view under the mouse for a plain move.
	send(make_mouse(NativeEvent::Kind_MOUSE_MOVED, 500, 500));
	EXPECT_TRUE(take().empty());
}

TEST_F(ViewInputTest, ASnapshotWithANanCoordinateIsRefused)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// One bad coordinate is enough: y is an ordinary 10, yet no line comes out at all.
	send(make_mouse(NativeEvent::Kind_MOUSE_MOVED, nan, 10));
	EXPECT_TRUE(take().empty());
	// The view still works afterwards.
	send(make_mouse(NativeEvent::Kind_MOUSE_DOWN, 1, 2));
	EXPECT_FALSE(take().empty());
}

TEST_F(ViewInputTest, ADropOfTwoFilesCarriesTwoItemsWithTheirUrls)
{
	NativeEvent enter = make_control(NativeEvent::Kind_CONTROL_DRAG_ENTER);
	// A drag record names its view directly and gives its location in global coordinates: 110,70
	// less the window origin 100,50 is 10,20 in the view.
	enter._view_ptr = &_view->use_impl();
	enter._global_location_flag = true;
	enter._global_location = Point(110, 70);
	enter._drag_flag = true;
	NativeEvent::Bytes const url_a = { 'f', 'i', 'l', 'e', ':', 'a' };
	NativeEvent::Bytes const url_b = { 'f', 'i', 'l', 'e', ':', 'b' };
	// The first item offers a text beside its file URL, the second only a URL, the third only a
	// text.
	enter._drag_item_arr = {
		{ { "text/plain", { 'x' } }, { NativeEvent::_flavour_file_url, url_a } },
		{ { NativeEvent::_flavour_file_url, url_b } },
		{ { "text/plain", { 'y' } } },
	};
	// Dispatched directly, not through send, because the acceptance flag is read back from this
	// very record.
	EXPECT_EQ(NativeEvent::Result_HANDLED, _window->use_impl().dispatch(enter));
	EXPECT_TRUE(enter._would_accept_drop_flag);

	brn::zwin::Data::ItemArr const& items = _view->use_impl().get_drag_data().get_items();
	ASSERT_EQ(3u, items.size());
	EXPECT_EQ(url_a, items [0].at(brn::zwin::ViewImpl::_uti_file_url));
	// A size of 1 shows that the text beside the URL was left out of the drag data.
	EXPECT_EQ(1u, items [0].size());
	EXPECT_EQ(url_b, items [1].at(brn::zwin::ViewImpl::_uti_file_url));
	EXPECT_TRUE(items [2].empty()) << "an item without a file URL stays, empty";

	// This record brings no items of its own; the 3 in the drop line are those kept from the drag
	// enter.
	NativeEvent drop = make_control(NativeEvent::Kind_CONTROL_DRAG_RECEIVE);
	drop._view_ptr = &_view->use_impl();
	drop._global_location_flag = true;
	drop._global_location = Point(110, 70);
	send(drop);
	EXPECT_EQ((Lines { "move 10,20 d 10,20", "move 10,20 d 0,0", "drop 10,20 items 3" }), take());

	NativeEvent leave = make_control(NativeEvent::Kind_CONTROL_DRAG_LEAVE);
	leave._view_ptr = &_view->use_impl();
	leave._global_location_flag = true;
	leave._global_location = Point(110, 70);
	send(leave);
	EXPECT_TRUE(_view->use_impl().get_drag_data().empty()) << "a drag leave empties the drag data";
}

TEST_F(ViewInputTest, InsideANestedLoopInputIsDroppedButBoundsChangesArrive)
{
	int nbr_layout = 0;
	struct Counter
	{
		int* _nbr_ptr;
		void count() { ++ *_nbr_ptr; }
	} counter { &nbr_layout };
	// Counts the layout notices, since a change of bounds leaves no line in the recorder.
	_view->use_layout_changed_cb().set<Counter, &Counter::count>(counter);

	brn::task::RunLoopGui& loop = brn::task::RunLoopGui::use_instance();
	// From process_pre to process_post the loop counts as busy, as it would inside a nested loop.
	// Mouse and key records sent in between are dropped, while set_bounds still gets through.
	ASSERT_TRUE(loop.process_pre());
	send(make_mouse(NativeEvent::Kind_MOUSE_DOWN, 10, 20));
	send(make_key(NativeEvent::Kind_KEY_DOWN, 'q'));
	_window->set_bounds(Size(120, 80));
	loop.process_post();

	EXPECT_TRUE(take().empty());
	// One change of size may bring more than one notice; the test needs at least one.
	EXPECT_GE(nbr_layout, 1);
	EXPECT_EQ(Size(120, 80), _view->get_bounds());
	EXPECT_EQ(Size(120, 80), _view->use_root_frame().get_bounds());
	// The dropped press left no trace in the snapshot.
	EXPECT_EQ(0, _view->use_impl().get_snapshot()._click_count_1);
}

TEST_F(ViewInputTest, LosingTheKeyboardFocusToAnotherViewIsReported)
{
	// A second view in the same window takes the keyboard focus from the
	// first one, which hears it as a focus loss (no event on its frames).
	EXPECT_EQ(&_view->use_impl(), _window->use_impl().get_focus_view());
	{
		// Making a view is enough to take the window's focus. The inner scope ends this view
		// early, so that the focus after its death can be checked.
		View second(*_window);
		EXPECT_EQ(&second.use_impl(), _window->use_impl().get_focus_view());
		EXPECT_TRUE(take().empty()) << "a focus loss reaches the focus holder only";
		// A press goes to the top view, which keeps the focus.
		send(make_mouse(NativeEvent::Kind_MOUSE_DOWN, 10, 20));
		EXPECT_EQ(&second.use_impl(), _window->use_impl().get_focus_view());
		EXPECT_TRUE(take().empty());
		send(make_mouse(NativeEvent::Kind_MOUSE_UP, 10, 20));
	}
	// The focus does not fall back to the first view; the window is left without a focus view.
	EXPECT_EQ(nullptr, _window->use_impl().get_focus_view());
}

TEST_F(ViewInputTest, ALayoutChangeInsideAnActionPostsOneRefreshAfterIt)
{
	Frame child_a("a");
	Frame child_b("b");
	_view->use_root_frame().insert_top(child_a);
	_view->use_root_frame().insert_top(child_b);
	pump();
	take();

	// Outside an action with nothing pending: nothing is posted.
	_view->notify_layout_changed();
	// Shows that a notice outside an action posts nothing: even after a pass of the loop there is
	// no line.
	pump();
	EXPECT_TRUE(take().empty());

	int nbr_moves = 0;
	// The handler refers to locals of this test, while the recorder belongs to the fixture, so it
	// is cleared before the test ends.
	_rec._on_dispatch = [&] (brn::zwin::Event& event) {
		if (event.get_type() == brn::zwin::Event::Type_KEY_PRESSED)
		{
			++ nbr_moves;
			// The values grow with the count, so that a second key press changes the layout again
			// instead of setting what is already there.
			child_a.set_origin(Point(float(nbr_moves), 5));
			child_b.set_bounds(Size(10, float(nbr_moves)));
			child_a.set_bounds(Size(20, float(nbr_moves)));
		}
	};
	send(make_key(NativeEvent::Kind_KEY_DOWN, 'k'));
	// The key has been handled and three changes were made, but the refresh is not there yet: it
	// waits for the loop.
	EXPECT_EQ((Lines { "key+ 68/10" }), take());
	pump();
	// Three changes led to one move, with d 0,0 as the pointer has stayed where it was.
	EXPECT_EQ((Lines { "move 0,0 d 0,0" }), take()) << "exactly one refresh, a move at the last location";
	pump();
	EXPECT_TRUE(take().empty());

	// A refresh while a button is down moves nothing.
	send(make_mouse(NativeEvent::Kind_MOUSE_DOWN, 3, 4));
	// The release comes first, so that the next key down is a new press.
	send(make_key(NativeEvent::Kind_KEY_UP, 'k'));
	send(make_key(NativeEvent::Kind_KEY_DOWN, 'k'));
	take();
	pump();
	EXPECT_TRUE(take().empty());
	// Proves that the handler did run again and change the layout; the empty record is due to the
	// held button.
	EXPECT_EQ(2, nbr_moves);
	_rec._on_dispatch = nullptr;

	// The frames are locals and end before the view does, so they leave its root frame first.
	_view->use_root_frame().remove(child_a);
	_view->use_root_frame().remove(child_b);
}

TEST_F(ViewInputTest, DeactivatingTheApplicationLosesTheUserInput)
{
	brn::zwin::NativeEvent deactivated(NativeEvent::Class_APPLICATION, NativeEvent::Kind_APP_DEACTIVATED);
	// The record goes to the application's handler and not through the window, and still reaches
	// the view's frames.
	brn::zwin::ApplicationImpl::handle_event_proc(deactivated, nullptr);
	EXPECT_EQ((Lines { "lost" }), take());
}

TEST_F(ViewInputTest, ACloseRefusedByTheDelegateKeepsTheWindow)
{
	struct Closer
	{
		bool _allow_flag = false;
		std::vector<int32_t> _kinds;
		void on_close(Window::Close& close)
		{
			_kinds.push_back(close._kind);
			// The answer travels back in the Close object; the same method is called for the
			// question and for the later notice.
			close._allow_flag = _allow_flag;
		}
	} closer;
	_window->use_close_cb().set<Closer, Window::Close, &Closer::on_close>(closer);

	NativeEvent close(NativeEvent::Class_WINDOW, NativeEvent::Kind_WINDOW_CLOSE);
	// Refused: the event counts as handled, the window stays, and only the question was put to the
	// delegate, with no closing notice.
	EXPECT_EQ(NativeEvent::Result_HANDLED, send(close));
	EXPECT_TRUE(_window->use_impl().is_shown());
	EXPECT_TRUE(_window->use_impl().is_handler_installed());
	EXPECT_EQ((std::vector<int32_t> { Window::Close::Kind_REQUESTED }), closer._kinds);

	closer._allow_flag = true;
	closer._kinds.clear();
	// Allowed: the event is reported as not handled, the window is hidden and gives up its system
	// window. The delegate hears the question first and the closing second.
	EXPECT_EQ(NativeEvent::Result_NOT_HANDLED, send(close));
	EXPECT_FALSE(_window->use_impl().is_shown());
	EXPECT_EQ(nullptr, _window->use_impl().get_system_window());
	EXPECT_EQ((std::vector<int32_t> { Window::Close::Kind_REQUESTED, Window::Close::Kind_CLOSING }), closer._kinds);
}

}  // namespace

namespace
{

// Native events come from outside: seeded runs of arbitrary records (odd
// kinds, buttons, axes, huge, infinite and NaN coordinates, strange text)
// must leave the view working and the loop free.
TEST_F(ViewInputTest, ArbitraryNativeEventRunsLeaveTheViewWorking)
{
	Frame child("child");
	child.set_origin(Point(20, 20));
	child.set_bounds(Size(50, 50));
	_view->use_root_frame().insert_top(child);

	// The fixed seed gives the same sequence on each run, so a failure can be repeated.
	std::mt19937 gen(4040);
	auto pick = [&gen] (uint32_t n) { return uint32_t(gen() % n); };
	// On a view 200 wide, 199.5 is just inside and 250 outside.
	float const coords [] = { 0, 10, -5, 199.5f, 250, 1e30f, -1e30f,
		std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };
	int32_t const classes [] = { NativeEvent::Class_MOUSE, NativeEvent::Class_CONTROL, NativeEvent::Class_TEXT,
		NativeEvent::Class_KEYBOARD, NativeEvent::Class_WINDOW, 77 };
	for (int i = 0; i < 3000; ++i)
	{
		NativeEvent event;
		event._class = classes [pick(6)];
		event._kind = int32_t(pick(30));
		// Turns a third of the control records into bounds changes, far more than the plain pick
		// out of 30 kinds would give.
		if (event._class == NativeEvent::Class_CONTROL && pick(3) == 0)
		{
			event._kind = NativeEvent::Kind_CONTROL_BOUNDS_CHANGED;
		}
		if (event._class == NativeEvent::Class_WINDOW)
		{
			// Closing is its own test.
			event._kind = NativeEvent::Kind_WINDOW_BOUNDS_CHANGED;
		}
		event._window_location_flag = (pick(2) == 0);
		event._window_location = Point(coords [pick(9)], coords [pick(9)]);
		event._global_location_flag = (pick(2) == 0);
		event._global_location = Point(coords [pick(9)], coords [pick(9)]);
		event._button = pick(6);
		event._click_count = pick(4);
		// Gives axes from -1 to 2; the delta below takes any 32 bit value, negative ones included.
		event._wheel_axis = int32_t(pick(4)) - 1;
		event._wheel_delta = int32_t(gen());
		event._modifiers_flag = (pick(2) == 0);
		event._modifiers = gen();
		event._keysym_flag = (pick(2) == 0);
		event._keysym = (pick(2) == 0) ? pick(128) : gen();
		event._text_flag = (pick(2) == 0);
		// Up to four copies of one arbitrary byte. A byte from 0x80 up, repeated or alone, is not
		// valid UTF-8, so broken text comes often.
		event._text = std::string(pick(5), char(gen()));
		event._part_code = int16_t(pick(3)) - 1;
		event._drag_flag = (pick(2) == 0);
		event._drag_item_arr.resize(pick(3));
		for (auto& item : event._drag_item_arr)
		{
			item.emplace_back(pick(2) == 0 ? NativeEvent::_flavour_file_url : "x", NativeEvent::Bytes(pick(4), 'u'));
		}
		send(event);
		// Pumps about once in 50 events, so that posted work piles up in between and then meets a
		// changed state.
		if (pick(50) == 0)
		{
			pump();
		}
	}
	// A loop left busy would drop all later input, as the nested loop test shows.
	EXPECT_FALSE(brn::task::RunLoopGui::use_instance().is_processing_event());

	// Back to a known state: everything up, then a plain click.
	send(make_mouse(NativeEvent::Kind_MOUSE_UP, 5, 5, NativeEvent::Button_PRIMARY));
	send(make_mouse(NativeEvent::Kind_MOUSE_DOWN, 5, 5, NativeEvent::Button_SECONDARY));
	send(make_mouse(NativeEvent::Kind_MOUSE_UP, 5, 5, NativeEvent::Button_SECONDARY));
	// Gives the window a known size again, so that the click at 6,7 falls inside.
	_window->set_bounds(Size(200, 200));
	take();
	send(make_mouse(NativeEvent::Kind_MOUSE_DOWN, 6, 7));
	send(make_mouse(NativeEvent::Kind_MOUSE_UP, 6, 7));
	Lines const lines = take();
	ASSERT_FALSE(lines.empty());
	// Only the last line is checked, since the ones before depend on where the random run left the
	// pointer.
	EXPECT_EQ("release 1", lines.back());
	_view->use_root_frame().remove(child);
}

}  // namespace

namespace
{

TEST_F(ViewInputTest, WindowPlacesAndSizesAreWholeAndBoundedWhateverTheScriptGives)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// Fractions are cut towards zero: -3.5 becomes -3, where rounding down would give -4.
	_window->set_origin(Point(10.75f, -3.5f));
	EXPECT_EQ(Point(10, -3), _window->use_impl().get_origin());
	_window->set_bounds(Size(120.9f, 80.2f));
	EXPECT_EQ(Size(120, 80), _window->get_bounds());
	EXPECT_EQ(Size(120, 80), _view->get_bounds()) << "the view fills its window";
	// NaN becomes 0 and anything too large stops at 1e7. Origins below follow the same rule on
	// both sides, so minus infinity becomes -1e7.
	_window->set_bounds(Size(nan, 1e30f));
	EXPECT_EQ(Size(0, 1e7f), _window->get_bounds());
	_window->set_origin(Point(-std::numeric_limits<float>::infinity(), nan));
	EXPECT_EQ(Point(-1e7f, 0), _window->use_impl().get_origin());
}

}  // namespace

namespace
{

// Counts its losses of the keyboard focus and takes it on a key press.
class FocusRecFrame
:	public Frame
{
public:
	// The frame records its own events; the fixture's recorder sits on the root frame and is a
	// separate one.
	explicit FocusRecFrame(char const* name_0) : Frame(name_0) { add(_rec); }

	void keyboard_focus_lost(brn::zwin::Event const& /*event*/) override { ++ _nbr_lost; }

	plx_test::RecordingDispatcher _rec;
	int _nbr_lost = 0;
};

TEST_F(ViewInputTest, TheKeyboardFocusMovesAtOnceAwayAndLaterToItsNewHolder)
{
	FocusRecFrame first("first");
	FocusRecFrame second("second");
	_view->use_root_frame().insert_top(first);
	_view->use_root_frame().insert_top(second);
	pump();
	take();
	// Takes the focus on a key press only while no frame holds it. The loss reported at the end
	// must have no effect, because the key press is still being handled.
	first._rec._on_dispatch = [&] (brn::zwin::Event& event) {
		if (event.get_type() == brn::zwin::Event::Type_KEY_PRESSED && _view->get_keyboard_focus_frame_ptr() == nullptr)
		{
			first.acquire_keyboard_focus();
		}
		// Reported during an action: ignored.
		_view->keyboard_focus_lost();
	};
	send(make_key(NativeEvent::Kind_KEY_DOWN, 'f'));
	ASSERT_EQ(&first, _view->get_keyboard_focus_frame_ptr());
	EXPECT_EQ(0, first._nbr_lost);

	// Losing and gaining are two steps: the old holder is told inside this call, and until the
	// loop runs no frame holds the focus.
	_view->give_keyboard_focus(second);
	EXPECT_EQ(1, first._nbr_lost) << "the old holder loses it at once";
	EXPECT_EQ(nullptr, _view->get_keyboard_focus_frame_ptr());
	take();
	// The second frame does not acquire the focus when offered it, so the focus stays free and the
	// next key press lets the first frame take it again.
	pump();
	EXPECT_EQ((Lines { "type 9" }), take()) << "the new holder is offered it by a later request";

	// Outside an action the report reaches the holder.
	send(make_key(NativeEvent::Kind_KEY_DOWN, 'g'));
	ASSERT_EQ(&first, _view->get_keyboard_focus_frame_ptr());
	first._rec._on_dispatch = nullptr;
	_view->keyboard_focus_lost();
	// One loss came from giving the focus away, the second from this report.
	EXPECT_EQ(2, first._nbr_lost);
	EXPECT_EQ(nullptr, _view->get_keyboard_focus_frame_ptr());

	_view->use_root_frame().remove(first);
	_view->use_root_frame().remove(second);
}

}  // namespace

namespace
{

TEST_F(ViewInputTest, TheLayoutNoticeAViewPostsArrivesWithTheNextLoopPass)
{
	struct Counter
	{
		int _nbr = 0;
		void count() { ++ _nbr; }
	} counter;
	// The callback is set only after the view is made, yet it hears the notice: that was posted to
	// the loop and not delivered during construction.
	View second(*_window);
	second.use_layout_changed_cb().set<Counter, &Counter::count>(counter);
	EXPECT_EQ(0, counter._nbr);
	pump();
	EXPECT_EQ(1, counter._nbr);
	pump();
	// A second pass brings no repeat, so the notice was posted once.
	EXPECT_EQ(1, counter._nbr);
}

}  // namespace
