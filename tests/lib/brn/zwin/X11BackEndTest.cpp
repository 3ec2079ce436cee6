/*
 * Runs the X11 back end against a private Xvfb server: the event translator on its own first, then
 * windows, input, drawing, clipboard, cursors and focus, and last the loss of the server. In the
 * fixture _display is the connection under test, while _client_ptr is a second client that fakes
 * input and looks at the results from outside. Requests wait in the buffer of their own
 * connection, so one side must be synced before the other can see what it did. Incoming X events
 * take effect only when the display or the GUI loop is pumped.
 */
#include "HeadlessTestKit.h"
#include "XvfbServer.h"

#include "brn/task/RunLoopGui.h"
#include "brn/task/RunLoopManager.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/Color.h"
#include "brn/zwin/Frame.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/MenuBar.h"
#include "brn/zwin/MenuEvent.h"
#include "brn/zwin/MenuItem.h"
#include "brn/zwin/Primitive.h"
#include "brn/zwin/VideoThread.h"
#include "brn/zwin/freetype/FTLibrary.h"
#include "brn/zwin/posix/PacerThread.h"
#include "brn/zwin/View.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/Cursor.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/NativeDesktop.h"
#include "brn/zwin/headless/ScreensImpl.h"
#include "brn/zwin/headless/ViewImpl.h"
#include "brn/zwin/headless/WindowImpl.h"
#include "brn/zwin/opengl/ViewImplOpenGL.h"
// Xlib's plain macro names come after our headers.
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/x11/XClipboard.h"
#include "brn/zwin/x11/XCursor.h"
#include "brn/zwin/x11/XDesktop.h"
#include "brn/zwin/x11/XScreens.h"
#include "brn/zwin/x11/XDisplay.h"
#include "brn/zwin/x11/XEventTranslator.h"
#include "brn/zwin/x11/XWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <gtest/gtest.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <functional>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <random>
#include <string>
#include <vector>

using brn::zgeo::Point;
using brn::zgeo::Size;
using brn::zwin::HeadlessDisplay;
using brn::zwin::NativeEvent;
using brn::zwin::XClipboard;
using brn::zwin::XDesktop;
using brn::zwin::XDisplay;
using brn::zwin::XEventTranslator;
using brn::zwin::XWindow;

namespace
{

XEvent make_button(int type, unsigned int button, Time time, int x, int y)
{
	// Zeroes the whole event, so the fields not set below have a known value.
	XEvent event {};
	event.xbutton.type = type;
	event.xbutton.button = button;
	event.xbutton.time = time;
	event.xbutton.x = x;
	event.xbutton.y = y;
	return event;
}

}  // namespace

TEST(XEventTranslatorTest, ButtonsWheelAndClickCounts)
{
	struct Case
	{
		char const* name_0;
		int type;
		unsigned int button;
		Time time;
		int x;
		int kind;  // -1: nothing
		uint32_t click;
		int32_t wheel_axis;
		int32_t wheel_delta;
	};
	// The rows build on each other. Presses at 1000, 1300 and 1600 are 300 apart and count 1, 2,
	// 3; the one at 2100 comes 500 later and starts again at 1, as does a press with another
	// button or one that has moved from x 11 to 30. X reports the wheel as buttons 4 to 7, where a
	// press is one step and the release means nothing.
	const Case case_arr[] = {
		{ "first press", ButtonPress, 1, 1000, 10, NativeEvent::Kind_MOUSE_DOWN, 1, 0, 0 },
		{ "its release keeps the count", ButtonRelease, 1, 1050, 10, NativeEvent::Kind_MOUSE_UP, 1, 0, 0 },
		{ "second press in time", ButtonPress, 1, 1300, 11, NativeEvent::Kind_MOUSE_DOWN, 2, 0, 0 },
		{ "third press in time", ButtonPress, 1, 1600, 11, NativeEvent::Kind_MOUSE_DOWN, 3, 0, 0 },
		{ "too late", ButtonPress, 1, 2100, 11, NativeEvent::Kind_MOUSE_DOWN, 1, 0, 0 },
		{ "other button", ButtonPress, 3, 2200, 11, NativeEvent::Kind_MOUSE_DOWN, 1, 0, 0 },
		{ "too far", ButtonPress, 3, 2300, 30, NativeEvent::Kind_MOUSE_DOWN, 1, 0, 0 },
		{ "wheel up", ButtonPress, 4, 2400, 30, NativeEvent::Kind_MOUSE_WHEEL_MOVED, 0, 1, 1 },
		{ "wheel down", ButtonPress, 5, 2400, 30, NativeEvent::Kind_MOUSE_WHEEL_MOVED, 0, 1, -1 },
		{ "wheel left", ButtonPress, 6, 2400, 30, NativeEvent::Kind_MOUSE_WHEEL_MOVED, 0, 0, 1 },
		{ "wheel right", ButtonPress, 7, 2400, 30, NativeEvent::Kind_MOUSE_WHEEL_MOVED, 0, 0, -1 },
		{ "wheel release", ButtonRelease, 7, 2400, 30, -1, 0, 0, 0 },
	};
	// One translator serves all rows, because the click count depends on the press before.
	XEventTranslator translator;
	for (Case const& c : case_arr)
	{
		XEvent event = make_button(c.type, c.button, c.time, c.x, 5);
		std::vector<NativeEvent> out;
		translator.translate(event, out);
		if (c.kind < 0)
		{
			EXPECT_TRUE(out.empty()) << c.name_0;
			continue;
		}
		ASSERT_EQ(out.size(), 1u) << c.name_0;
		EXPECT_EQ(out[0]._kind, c.kind) << c.name_0;
		// The y of 5 is the same in all rows; only x varies, to test the distance rule.
		EXPECT_EQ(out[0]._window_location, Point(float(c.x), 5)) << c.name_0;
		if (c.kind == NativeEvent::Kind_MOUSE_WHEEL_MOVED)
		{
			EXPECT_EQ(out[0]._wheel_axis, c.wheel_axis) << c.name_0;
			EXPECT_EQ(out[0]._wheel_delta, c.wheel_delta) << c.name_0;
		}
		else
		{
			EXPECT_EQ(out[0]._button, c.button) << c.name_0;
			EXPECT_EQ(out[0]._click_count, c.click) << c.name_0;
		}
	}
}

TEST(XEventTranslatorTest, SeededArbitraryPointerEventsGiveSaneRecords)
{
	std::mt19937 gen(41);
	XEventTranslator translator;
	// Mixes pointer events with a type that is none, and with 0 and 1000.
	const int type_arr[] = { ButtonPress, ButtonRelease, MotionNotify, Expose, 0, 1000 };
	for (int round = 0; round < 5000; ++round)
	{
		XEvent event {};
		// XEvent is a union. Time, x, y and state lie at the same places in a button and a motion
		// event, so filling xbutton serves both.
		event.type = type_arr[gen() % 6];
		event.xbutton.button = unsigned(gen() % 12);
		event.xbutton.time = Time(gen());
		// The shift by 0 to 31 bits spreads x from the full range of an int down to 0 or -1.
		event.xbutton.x = int(gen()) >> int(gen() % 32);
		event.xbutton.y = -int(gen() % 3000);
		event.xbutton.state = unsigned(gen());
		std::vector<NativeEvent> out;
		translator.translate(event, out);
		ASSERT_LE(out.size(), 1u);
		for (NativeEvent const& native : out)
		{
			EXPECT_EQ(native._class, NativeEvent::Class_MOUSE);
			if (native._kind == NativeEvent::Kind_MOUSE_DOWN)
			{
				EXPECT_GE(native._click_count, 1u);
				// Buttons 4 to 7 are the wheel and must not come out as a press.
				EXPECT_TRUE(native._button < 4 || native._button > 7);
			}
		}
	}
}

namespace
{

// One private X server for the program's X11 tests, with our connection
// and a second client that fakes input and reads the clipboard.
class X11BackEndTest : public testing::Test
{
protected:
	// Starts the server once for the suite. If that fails the pointer goes back to null, which is
	// the sign for SetUp and TearDown to leave the test out.
	static void SetUpTestSuite()
	{
		_server_ptr = new plx_test::XvfbServer;
		if (!_server_ptr->start())
		{
			delete _server_ptr;
			_server_ptr = nullptr;
		}
	}

	static void TearDownTestSuite()
	{
		delete _server_ptr;
		_server_ptr = nullptr;
	}

	void SetUp() override
	{
		if (_server_ptr == nullptr)
		{
			// The skip keeps the test body from running, but googletest still calls TearDown,
			// which is why that checks the pointer as well.
			GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): X11 back-end tests skipped.";
		}
		HeadlessDisplay::use_instance().reset();
		// The loop must be current before the desktop opens and the window and view are made.
		brn::task::RunLoopManager::use_instance().push_current(brn::task::RunLoopGui::use_instance());
		// The application's own way: the desktop first, then its windows.
		ASSERT_EQ(_desktop.open(_server_ptr->get_name().c_str()), 0);
		_client_ptr = XOpenDisplay(_server_ptr->get_name().c_str());
		ASSERT_NE(_client_ptr, nullptr);
		// Made after the desktop has opened, so the window gets an X window there, which
		// find_window looks up below.
		_window.reset(brn::zwin::Window::create_no_decoration_window("x11"));
		_window->set_origin(Point(100, 50));
		_window->set_bounds(Size(64, 48));
		_window->show();
		_view = std::make_unique<brn::zwin::View>(*_window);
		_view->use_root_frame().add(_rec);
		_x_window = _desktop.find_window(_window->use_impl());
		ASSERT_NE(_x_window, nullptr);
		// Waits until the server has worked off the requests for the new window, so the second
		// client finds it in place.
		XSync(_display.use_display(), False);
		_rec._lines.clear();
	}

	void TearDown() override
	{
		if (_server_ptr == nullptr)
		{
			return;
		}
		// A plain pointer to something this fixture does not own; it is dropped before the window
		// it belongs to goes.
		_x_window = nullptr;
		_view.reset();
		_window.reset();
		// Runs what the end of the view and window left in the loop while the desktop is still
		// open.
		brn::task::RunLoopGui::use_instance().req_process();
		_desktop.close();
		brn::task::RunLoopManager::use_instance().pop_current(brn::task::RunLoopGui::use_instance());
		// Null when a fatal check in SetUp failed before the second client had connected.
		if (_client_ptr != nullptr)
		{
			XCloseDisplay(_client_ptr);
		}
	}

	// Lets the server deliver what the client sent, until done() or 2 s.
	void pump_until(std::function<bool()> const& done)
	{
		// The time limit only ends the waiting and reports nothing; the checks after the call show
		// whether the condition was met.
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
		XSync(_client_ptr, False);
		while (!done() && std::chrono::steady_clock::now() < deadline)
		{
			// The round trip brings in the events the server has already sent, so process_pending
			// finds them in the queue.
			XSync(_display.use_display(), False);
			_display.process_pending();
			// A short wait for new data keeps the loop from spinning.
			_display.wait_readable(0.01);
		}
	}

	static inline plx_test::XvfbServer* _server_ptr = nullptr;
	XDesktop& _desktop = XDesktop::use_instance();
	// Initialised from _desktop and must therefore stay declared after it.
	XDisplay& _display = _desktop.use_display();
	::Display* _client_ptr = nullptr;
	plx_test::RecordingDispatcher _rec;
	std::unique_ptr<brn::zwin::Window> _window;
	std::unique_ptr<brn::zwin::View> _view;
	XWindow* _x_window = nullptr;
};

}  // namespace

TEST_F(X11BackEndTest, AnUndecoratedWindowOpensAtItsOriginAndSize)
{
	::Display* const dpy = _display.use_display();
	XWindowAttributes attr {};
	ASSERT_NE(XGetWindowAttributes(dpy, _x_window->get_x_window(), &attr), 0);
	EXPECT_EQ(attr.width, 64);
	EXPECT_EQ(attr.height, 48);
	EXPECT_EQ(attr.map_state, IsViewable);
	int x = 0;
	int y = 0;
	::Window child = 0;
	// Asks where the window's own 0,0 lies on the root. The x and y of the attributes are relative
	// to the parent, which need not be the root.
	XTranslateCoordinates(dpy, _x_window->get_x_window(), _display.get_root(), 0, 0, &x, &y, &child);
	EXPECT_EQ(x, 100);
	EXPECT_EQ(y, 50);

	const Atom hints_atom = _display.intern("_MOTIF_WM_HINTS");
	Atom type = None;
	int format = 0;
	unsigned long nbr = 0;
	unsigned long left = 0;
	unsigned char* prop_ptr = nullptr;
	// Reads up to five 32 bit units, the full length of these hints.
	ASSERT_EQ(
		XGetWindowProperty(dpy, _x_window->get_x_window(), hints_atom, 0, 5, False, hints_atom, &type, &format, &nbr,
			&left, &prop_ptr),
		Success);
	ASSERT_NE(prop_ptr, nullptr);
	ASSERT_EQ(nbr, 5u);
	// Xlib returns format 32 data as an array of long, even where a long has 64 bits. Element 0
	// holds the flags, in which bit 1 marks the decorations in element 2 as given.
	auto const* hints_ptr = reinterpret_cast<unsigned long const*>(prop_ptr);
	EXPECT_EQ(hints_ptr[0] & 2u, 2u) << "decorations given";
	EXPECT_EQ(hints_ptr[2], 0u) << "no decoration";
	XFree(prop_ptr);
	// The class desktops group and find the program's icon by.
	XClassHint class_hint {};
	ASSERT_NE(XGetClassHint(dpy, _x_window->get_x_window(), &class_hint), 0);
	EXPECT_STREQ(program_invocation_short_name, class_hint.res_name);
	EXPECT_STREQ(program_invocation_short_name, class_hint.res_class);
	// XGetClassHint allocates both strings, and the caller frees them.
	XFree(class_hint.res_name);
	XFree(class_hint.res_class);
	// One child window for the view.
	EXPECT_NE(_x_window->get_view_window(*_window->use_impl().get_subviews().at(0)), 0u);
}

TEST_F(X11BackEndTest, FakedClicksAndKeysReachTheFrames)
{
	// Root coordinates: the window origin 100,50 plus 10,20 inside the view. The last argument of
	// the XTest calls is a delay, and CurrentTime, being 0, means none.
	XTestFakeMotionEvent(_client_ptr, 0, 100 + 10, 50 + 20, CurrentTime);
	XTestFakeButtonEvent(_client_ptr, 1, True, CurrentTime);
	XTestFakeButtonEvent(_client_ptr, 1, False, CurrentTime);
	// The release is sent last, so once its line is there the whole click has arrived.
	pump_until([&] {
		for (auto const& line : _rec._lines)
		{
			if (line == "release 1")
			{
				return true;
			}
		}
		return false;
	});
	std::vector<std::string> lines = _rec._lines;
	ASSERT_FALSE(lines.empty());
	EXPECT_NE(std::find(lines.begin(), lines.end(), "press 1 x1"), lines.end());
	EXPECT_EQ(lines.back(), "release 1");

	// The secondary button is button 2 of the core.
	_rec._lines.clear();
	XTestFakeButtonEvent(_client_ptr, 3, True, CurrentTime);
	XTestFakeButtonEvent(_client_ptr, 3, False, CurrentTime);
	pump_until([&] { return !_rec._lines.empty() && _rec._lines.back() == "release 2"; });
	EXPECT_EQ(_rec._lines.back(), "release 2");

	// The click gave the view the keyboard focus; a typed key arrives.
	_rec._lines.clear();
	// Key events go to the window with the input focus. It is set on our own connection and
	// synced, so that it is in force before the other client sends the key.
	XSetInputFocus(_display.use_display(), _x_window->get_x_window(), RevertToParent, CurrentTime);
	XSync(_display.use_display(), False);
	// XTest takes key codes, so the symbol is looked up in the server's keyboard map.
	const KeyCode code = XKeysymToKeycode(_client_ptr, XK_a);
	XTestFakeKeyEvent(_client_ptr, code, True, CurrentTime);
	XTestFakeKeyEvent(_client_ptr, code, False, CurrentTime);
	// One typed letter gives three lines: the press, its text and the release.
	pump_until([&] { return _rec._lines.size() >= 3; });
	ASSERT_GE(_rec._lines.size(), 3u);
	// rfind with position 0 can match only at the start, so this tests the prefix.
	EXPECT_EQ(_rec._lines[0].rfind("key+", 0), 0u) << _rec._lines[0];
	EXPECT_EQ(_rec._lines[1], "text a");
	EXPECT_EQ(_rec._lines[2].rfind("key-", 0), 0u) << _rec._lines[2];

	// Control + X is the Cut item's key equivalent, not a key of the view.
	brn::zwin::MenuRoot& root = brn::zwin::MenuBar::use_instance().use_root();
	// The menu bar is shared by the whole process, so the item may already exist; it is made only
	// when missing.
	brn::zwin::MenuItem* cut_ptr = root.find_item_recursive(brn::zwin::MenuStdId_CUT);
	if (cut_ptr == nullptr)
	{
		brn::zwin::MenuItem& edit = root.insert_menu_item(root.end());
		edit.set_title("Edit");
		cut_ptr = &edit.insert_menu_item(edit.end());
		cut_ptr->set_std_id(brn::zwin::MenuStdId_CUT);
		cut_ptr->set_identifier("cut");
		// Keys are numbered by letter from A, so X is 23.
		brn::zwin::Key key('X' - 'A');
		key.set_command_modifier(true);
		cut_ptr->set_keystroke(key);
	}
	brn::zwin::MenuBar::use_instance().update();
	struct Cut
	{
		void run(brn::zwin::MenuEvent&) { ++_count; }
		int _count = 0;
	} cut;
	// The delegate points at a local object and is reset below, before that object goes, since the
	// menu item lives on.
	cut_ptr->use_delegate().set<Cut, brn::zwin::MenuEvent, &Cut::run>(cut);
	_rec._lines.clear();
	const KeyCode control = XKeysymToKeycode(_client_ptr, XK_Control_L);
	const KeyCode x = XKeysymToKeycode(_client_ptr, XK_x);
	XTestFakeKeyEvent(_client_ptr, control, True, CurrentTime);
	XTestFakeKeyEvent(_client_ptr, x, True, CurrentTime);
	XTestFakeKeyEvent(_client_ptr, x, False, CurrentTime);
	XTestFakeKeyEvent(_client_ptr, control, False, CurrentTime);
	// Waits for key lines too, not for the command alone, so that the check for text below has
	// lines to look at.
	pump_until([&] { return cut._count > 0 && _rec._lines.size() >= 2; });
	cut_ptr->use_delegate().reset();
	EXPECT_EQ(cut._count, 1);
	// Xlib turns Control + X into the control character 0x18, which must not reach the frames as
	// typed text.
	for (auto const& line : _rec._lines)
	{
		EXPECT_NE(line.rfind("text", 0), 0u) << "a control character is no text";
	}
}

TEST_F(X11BackEndTest, TheXConnectionWakesTheGuiLoop)
{
	brn::task::RunLoopGui& gui = brn::task::RunLoopGui::use_instance();
	// The loop ends itself from inside, when the release reaches the frame.
	_rec._on_dispatch = [&](brn::zwin::Event& event) {
		if (event.get_type() == brn::zwin::Event::Type_MOUSE_BUTTON_RELEASED)
		{
			gui.stop();
		}
	};
	XTestFakeMotionEvent(_client_ptr, 0, 100 + 5, 50 + 5, CurrentTime);
	XTestFakeButtonEvent(_client_ptr, 1, True, CurrentTime);
	XTestFakeButtonEvent(_client_ptr, 1, False, CurrentTime);
	// Flushes the fakes before this thread enters the loop, as nothing on it would send them
	// afterwards.
	XSync(_client_ptr, False);
	// Should the events never come, the loop still ends.
	std::mutex mutex;
	std::condition_variable cond;
	bool done_flag = false;
	// Waits up to five seconds for done_flag. If the loop was stopped from here, the release line
	// is missing and the last check fails, so the test neither hangs nor passes by mistake.
	std::thread guard([&] {
		std::unique_lock<std::mutex> lock(mutex);
		if (!cond.wait_for(lock, std::chrono::seconds(5), [&] { return done_flag; }))
		{
			lock.unlock();
			gui.stop();
		}
	});
	gui.run();
	{
		std::lock_guard<std::mutex> lock(mutex);
		// Set under the mutex, so the guard cannot miss it between testing the flag and going to
		// sleep.
		done_flag = true;
	}
	cond.notify_all();
	// The guard uses locals of this test and has to end before they do.
	guard.join();
	_rec._on_dispatch = nullptr;
	EXPECT_NE(std::find(_rec._lines.begin(), _rec._lines.end(), "release 1"), _rec._lines.end());
}

namespace
{

// Red on the left half of the view, blue on the right.
class HalvesPrimitive
:	public brn::zwin::Primitive
{
public:
	void draw(brn::zwin::GraphicContextInterface& context) override
	{
		context.set_fill_color(brn::zwin::Color(1.0f, 0.0f, 0.0f));
		// 32 is half of the view's width of 64; 48 is its full height.
		context.fill(brn::zgeo::Rect(0, 0, 32, 48));
		context.set_fill_color(brn::zwin::Color(0.0f, 0.0f, 1.0f));
		context.fill(brn::zgeo::Rect(32, 0, 32, 48));
	}

	void request_invalidate_all() override {}
};

uint32_t read_pixel(::Display* dpy, ::Window window, int x, int y)
{
	XImage* image_ptr = XGetImage(dpy, window, x, y, 1, 1, AllPlanes, ZPixmap);
	if (image_ptr == nullptr)
	{
		// Wider than the 24 bits kept below, so a failed read cannot pass for a colour.
		return 0xDEADBEEF;
	}
	const uint32_t pixel = uint32_t(XGetPixel(image_ptr, 0, 0) & 0xFFFFFFu);
	XDestroyImage(image_ptr);
	return pixel;
}

}  // namespace

// This thread plays the video thread: the drawing is read back from the
// view's surface there and shown by the GUI loop's next pass.
TEST_F(X11BackEndTest, AViewsDrawingAppearsInTheXWindow)
{
	HalvesPrimitive primitive;
	_view->bind(primitive);
	// The order is fixed: a context, then a size, which makes the view invalid, then the drawing.
	// It reaches the window only with process_presents.
	_view->vt_init();
	ASSERT_TRUE(_view->use_impl().use_opengl().has_context());
	_view->vt_update(Size(64, 48));
	_view->vt_draw(true);
	_desktop.process_presents();
	XSync(_display.use_display(), False);
	EXPECT_EQ(read_pixel(_client_ptr, _x_window->get_x_window(), 5, 5), 0xFF0000u);
	EXPECT_EQ(read_pixel(_client_ptr, _x_window->get_x_window(), 60, 40), 0x0000FFu);

	// Only the presented rectangle travels; the rest of the window keeps
	// what it showed, also after being covered and uncovered.
	struct Green : HalvesPrimitive
	{
		void draw(brn::zwin::GraphicContextInterface& context) override
		{
			context.set_fill_color(brn::zwin::Color(0.0f, 1.0f, 0.0f));
			context.fill(brn::zgeo::Rect(0, 0, 64, 48));
		}
	} green;
	_view->unbind(primitive);
	_view->bind(green);
	// Only 8 x 8 pixels are asked for: 2,2 turns green, while 20,20 stays red and 60,40 blue.
	_view->invalidate(brn::zgeo::Rect(0, 0, 8, 8));
	_view->vt_draw(true);
	brn::task::RunLoopGui::use_instance().req_process();
	_desktop.process_presents();
	// Reaches from 90,40 to 190,140 and so hides the whole window, which ends at 164,98.
	const ::Window cover = XCreateSimpleWindow(_client_ptr, DefaultRootWindow(_client_ptr), 90, 40, 100, 100, 0, 0, 0);
	XMapRaised(_client_ptr, cover);
	XSync(_client_ptr, False);
	// The GUI loop does not run after this, so the uncovered pixels have to be right without any
	// new drawing by the view.
	XDestroyWindow(_client_ptr, cover);
	XSync(_client_ptr, False);
	XSync(_display.use_display(), False);
	EXPECT_EQ(read_pixel(_client_ptr, _x_window->get_x_window(), 2, 2), 0x00FF00u);
	EXPECT_EQ(read_pixel(_client_ptr, _x_window->get_x_window(), 20, 20), 0xFF0000u);
	EXPECT_EQ(read_pixel(_client_ptr, _x_window->get_x_window(), 60, 40), 0x0000FFu);

	_view->unbind(green);
	_view->vt_restore();
}

// The video thread draws and reads the frame back; the GUI loop shows it.
TEST_F(X11BackEndTest, FramesOfTheVideoThreadAppearInTheXWindow)
{
	brn::zwin::VideoThread& vt = brn::zwin::VideoThread::use_instance();
	// The display link is handed over before the thread is started.
	vt.set_display_link(std::make_unique<brn::zwin::PacerThread>());
	HalvesPrimitive primitive;
	// A view of its own on the same window, filling it; the fixture's view has no primitive bound
	// and draws nothing of its own.
	brn::zwin::View view(*_window);
	view.bind(primitive);
	// Nothing asks this primitive to redraw: the view joins the video thread
	// once bound, or its first frame could be drawn empty and stay so.
	ASSERT_TRUE(vt.run());
	vt.add(view);
	const ::Window x_window = _x_window->get_x_window();
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	// The right half is filled second, so when blue is there the red half has been drawn as well.
	while (read_pixel(_client_ptr, x_window, 60, 40) != 0x0000FFu && std::chrono::steady_clock::now() < deadline)
	{
		// Asks for a frame and waits for it on the video thread; the loop pass after it then
		// brings the result to the X window.
		vt.request_vbr();
		vt.wait_vbr();
		brn::task::RunLoopGui::use_instance().req_process();
		XSync(_display.use_display(), False);
	}
	EXPECT_EQ(read_pixel(_client_ptr, x_window, 5, 5), 0xFF0000u);
	EXPECT_EQ(read_pixel(_client_ptr, x_window, 60, 40), 0x0000FFu);
	// The video thread must stand still before the primitive is unbound and goes out of scope.
	vt.stop();
	brn::zwin::FTLibrary::use_instance().register_user_input_thread();
	view.unbind(primitive);
}

TEST_F(X11BackEndTest, WindowsFollowTheCoreAndGoWithIt)
{
	::Display* const dpy = _display.use_display();
	const ::Window x_window = _x_window->get_x_window();
	_window->set_origin(Point(30, 20));
	_window->set_bounds(Size(80, 70));
	// Our requests must have reached the server before the other client asks about the window.
	XSync(dpy, False);
	XWindowAttributes attr {};
	ASSERT_NE(XGetWindowAttributes(_client_ptr, x_window, &attr), 0);
	EXPECT_EQ(attr.x, 30);
	EXPECT_EQ(attr.y, 20);
	EXPECT_EQ(attr.width, 80);
	EXPECT_EQ(attr.height, 70);

	_window->hide();
	XSync(dpy, False);
	ASSERT_NE(XGetWindowAttributes(_client_ptr, x_window, &attr), 0);
	// Hiding unmaps the X window but keeps it, so the same id is shown again below.
	EXPECT_EQ(attr.map_state, IsUnmapped);
	_window->show();
	XSync(dpy, False);
	ASSERT_NE(XGetWindowAttributes(_client_ptr, x_window, &attr), 0);
	EXPECT_EQ(attr.map_state, IsViewable);

	// The window manager's close button closes it; its X window goes with it.
	XEvent close {};
	// Builds the message a window manager sends: type WM_PROTOCOLS, format 32, with
	// WM_DELETE_WINDOW as the first value.
	close.xclient.type = ClientMessage;
	close.xclient.window = x_window;
	close.xclient.message_type = XInternAtom(_client_ptr, "WM_PROTOCOLS", False);
	close.xclient.format = 32;
	close.xclient.data.l[0] = long(XInternAtom(_client_ptr, "WM_DELETE_WINDOW", False));
	// With an empty event mask the server sends the event to the client that created the window,
	// which is our side.
	XSendEvent(_client_ptr, x_window, False, NoEventMask, &close);
	pump_until([&] { return _window->use_impl().get_system_window() == nullptr; });
	EXPECT_EQ(_window->use_impl().get_system_window(), nullptr);
	// Closing gives up the system window of the core, yet the X window still exists, only
	// unmapped. It is destroyed with the Window object below.
	ASSERT_NE(XGetWindowAttributes(_client_ptr, x_window, &attr), 0);
	EXPECT_EQ(attr.map_state, IsUnmapped);

	// Cleared before the window goes, since it would point at a destroyed object.
	_x_window = nullptr;
	_view.reset();
	_window.reset();
	brn::task::RunLoopGui::use_instance().req_process();
	XSync(dpy, False);
	// Asking about a destroyed window raises an X error and returns 0. This needs an error handler
	// other than Xlib's default, which would end the process.
	EXPECT_EQ(XGetWindowAttributes(_client_ptr, x_window, &attr), 0) << "the X window is destroyed";
}

TEST_F(X11BackEndTest, ClipboardTextIsReadByASecondClient)
{
	XClipboard clipboard(_display);
	const std::string text = "h\xC3\xA9llo";
	clipboard.set_text(text);
	EXPECT_TRUE(clipboard.is_owner());

	// A selection is delivered as a property on a window of the asking client; this one exists for
	// that purpose.
	const ::Window requestor = XCreateSimpleWindow(_client_ptr, DefaultRootWindow(_client_ptr), 0, 0, 1, 1, 0, 0, 0);
	const Atom clip = XInternAtom(_client_ptr, "CLIPBOARD", False);
	const Atom utf8 = XInternAtom(_client_ptr, "UTF8_STRING", False);
	const Atom prop = XInternAtom(_client_ptr, "TEST_PROP", False);
	const Atom priv = XInternAtom(_client_ptr, XClipboard::_private_type, False);
	XEvent event {};
	// Asks for the clipboard in one format. The owner in this process answers only while
	// pump_until works off its events, so the reply is awaited inside that call.
	auto request = [&](Atom target) {
		XConvertSelection(_client_ptr, clip, target, prop, requestor, CurrentTime);
		bool got_flag = false;
		// The assignment is intended: it keeps the result for the return and also ends the
		// waiting.
		pump_until([&] { return got_flag = XCheckTypedWindowEvent(_client_ptr, requestor, SelectionNotify, &event); });
		return got_flag;
	};

	ASSERT_TRUE(request(utf8));
	ASSERT_EQ(event.xselection.property, prop);
	Atom type = None;
	int format = 0;
	unsigned long nbr = 0;
	unsigned long left = 0;
	unsigned char* data_ptr = nullptr;
	// The length of 1024 counts 32 bit units, enough for this text. True deletes the property
	// after reading, which leaves it free for the next request.
	XGetWindowProperty(_client_ptr, requestor, prop, 0, 1024, True, AnyPropertyType, &type, &format, &nbr, &left, &data_ptr);
	ASSERT_NE(data_ptr, nullptr);
	EXPECT_EQ(std::string(reinterpret_cast<char*>(data_ptr), nbr), text);
	XFree(data_ptr);

	// Sender-only bytes are refused to other clients.
	brn::zwin::Data data;
	auto& item = data.add_item();
	item["text/plain"] = { 'a' };
	item["application/octet-stream"] = { 1, 2, 3 };
	clipboard.set(data);
	// A refusal is answered too: the notice arrives, but its property is None.
	ASSERT_TRUE(request(priv));
	EXPECT_EQ(event.xselection.property, None);

	// Our own reading of a foreign owner's text.
	XSetSelectionOwner(_client_ptr, clip, requestor, CurrentTime);
	XSync(_client_ptr, False);
	// Ownership ends only when the server's notice of the new owner has been processed on our
	// side.
	pump_until([&] { return !clipboard.is_owner(); });
	EXPECT_FALSE(clipboard.is_owner());
	std::string read;
	// Nobody answers for the second client here: the read gives up in time.
	const auto before = std::chrono::steady_clock::now();
	// The second client now owns the clipboard but does not answer, so get_text has to give up by
	// itself and return false.
	EXPECT_FALSE(clipboard.get_text(read));
	EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));
	XDestroyWindow(_client_ptr, requestor);
}

TEST_F(X11BackEndTest, ScreensCursorsAndFocus)
{
	const std::vector<brn::zgeo::Rect> layout = brn::zwin::XScreens::get_layout(_display);
	ASSERT_EQ(layout.size(), 1u);
	EXPECT_EQ(layout[0], brn::zgeo::Rect(0, 0, 800, 600));

	brn::zwin::Bitmap bitmap;
	bitmap.resize(16, 16);
	brn::zwin::XCursor cursor(_display);
	// The bitmap is 16 x 16, so both 40 and -3 lie outside it; they are brought within its bounds
	// and the cursor is still made.
	EXPECT_TRUE(cursor.create(bitmap, Point(40, -3))) << "hot spot kept inside";
	cursor.set(_x_window->get_x_window());
	brn::zwin::Bitmap empty;
	EXPECT_FALSE(cursor.create(empty, Point()));
	// The empty bitmap was refused, and there is still a cursor afterwards.
	EXPECT_NE(cursor.get_cursor(), 0u);

	// The application is deactivated when its last window loses the focus.
	XSetInputFocus(_display.use_display(), _x_window->get_x_window(), RevertToNone, CurrentTime);
	pump_until([&] { return _display.get_nbr_focused() == 1; });
	EXPECT_EQ(_display.get_nbr_focused(), 1);
	XSetInputFocus(_display.use_display(), None, RevertToNone, CurrentTime);
	pump_until([&] { return _display.get_nbr_focused() == 0; });
	EXPECT_EQ(_display.get_nbr_focused(), 0);
}

TEST_F(X11BackEndTest, TheWindowCoresClipboardAndScreensAreTheServers)
{
	brn::zwin::Application& app = brn::zwin::Application::use_instance();
	brn::zwin::Data data;
	auto& item = data.add_item();
	const std::string text = "set through the core";
	item["text/plain"] = brn::zwin::Data::Bytes(text.begin(), text.end());
	item["application/octet-stream"] = { 7, 8 };
	// Goes through the application and not through an XClipboard, so this checks that the core
	// uses the server's clipboard while the desktop is open.
	app.set_pasteboard(data);

	// A second client reads the text.
	const ::Window requestor = XCreateSimpleWindow(_client_ptr, DefaultRootWindow(_client_ptr), 0, 0, 1, 1, 0, 0, 0);
	const Atom clip = XInternAtom(_client_ptr, "CLIPBOARD", False);
	const Atom prop = XInternAtom(_client_ptr, "TEST_PROP", False);
	XConvertSelection(_client_ptr, clip, XInternAtom(_client_ptr, "UTF8_STRING", False), prop, requestor, CurrentTime);
	XEvent event {};
	bool got_flag = false;
	pump_until([&] { return got_flag = XCheckTypedWindowEvent(_client_ptr, requestor, SelectionNotify, &event); });
	ASSERT_TRUE(got_flag);
	ASSERT_EQ(event.xselection.property, prop);
	Atom type = None;
	int format = 0;
	unsigned long nbr = 0;
	unsigned long left = 0;
	unsigned char* data_ptr = nullptr;
	// Reads and deletes the property; with text in bytes, nbr is the length of the string.
	XGetWindowProperty(_client_ptr, requestor, prop, 0, 1024, True, AnyPropertyType, &type, &format, &nbr, &left, &data_ptr);
	ASSERT_NE(data_ptr, nullptr);
	EXPECT_EQ(std::string(reinterpret_cast<char*>(data_ptr), nbr), text);
	XFree(data_ptr);
	XDestroyWindow(_client_ptr, requestor);
	EXPECT_EQ(HeadlessDisplay::use_instance().get_nbr_clip_items(), 0u) << "nothing kept in the process";

	// Read back by the core: the text, and the bytes only this process sees.
	brn::zwin::Data read;
	// Unlike the second client, this process gets both formats back, the bytes included.
	app.get_pasteboard(read);
	ASSERT_EQ(read.get_items().size(), 1u);
	EXPECT_EQ(read.get_items()[0].at("text/plain"), brn::zwin::Data::Bytes(text.begin(), text.end()));
	EXPECT_EQ(read.get_items()[0].at("application/octet-stream"), (brn::zwin::Data::Bytes { 7, 8 }));

	EXPECT_EQ(brn::zwin::ScreensImpl::get_layout(), (std::vector<brn::zgeo::Rect> { brn::zgeo::Rect(0, 0, 800, 600) }));
	EXPECT_EQ(brn::zwin::ScreensImpl::get_main_screen_without_decorations(), brn::zgeo::Rect(0, 0, 800, 600));

	// Cursors made while the server is the desktop are made on it.
	brn::zwin::Bitmap bitmap;
	bitmap.resize(8, 8);
	brn::zwin::Cursor cursor(bitmap, Point(1, 1));
	cursor.set();
	// The fixture's address serves as the key under which the cursor is set, obscured and released
	// again.
	app.set_cursor(this, 1, &cursor);
	app.apply_cursor();
	app.obscure_cursor(this);
	app.apply_cursor();
	app.release_cursor(this);
	app.apply_cursor();
	XSync(_display.use_display(), False);
	// After the sync the server has seen the cursor requests, and none of them has cost us the
	// connection.
	EXPECT_FALSE(_display.is_lost());
}

// The application's loop runs with the server as its desktop until the
// server goes away; then it ends, and the windows carry on headless.
TEST(XDesktopTest, ALostConnectionEndsTheApplicationsLoop)
{
	// A server of its own, because this test kills it; the shared one must live on for the other
	// tests.
	plx_test::XvfbServer server;
	if (!server.start())
	{
		GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): X11 back-end tests skipped.";
	}
	HeadlessDisplay::use_instance().reset();
	brn::task::RunLoopGui& gui = brn::task::RunLoopGui::use_instance();
	brn::task::RunLoopManager::use_instance().push_current(gui);
	XDesktop& desktop = XDesktop::use_instance();
	ASSERT_EQ(desktop.open(server.get_name().c_str()), 0);
	std::unique_ptr<brn::zwin::Window> window(brn::zwin::Window::create_no_decoration_window("lost"));
	window->set_bounds(Size(20, 20));
	window->show();
	ASSERT_NE(desktop.find_window(window->use_impl()), nullptr);

	std::mutex mutex;
	std::condition_variable cond;
	bool done_flag = false;
	bool forced_flag = false;
	// Lets the loop run for a moment, stops the server, then waits up to five seconds for the loop
	// to end. If it does not, the thread asks the application to quit and notes that in
	// forced_flag.
	std::thread killer([&] {
		std::this_thread::sleep_for(std::chrono::milliseconds(200));
		server.stop();
		std::unique_lock<std::mutex> lock(mutex);
		// Should the loss go unnoticed, the loop still ends.
		if (!cond.wait_for(lock, std::chrono::seconds(5), [&] { return done_flag; }))
		{
			forced_flag = true;
			// Released before the call, so the quit request is not made with the mutex held.
			lock.unlock();
			brn::zwin::Application::use_instance().request_quit();
		}
	});
	brn::zwin::Application::use_instance().run();
	{
		std::lock_guard<std::mutex> lock(mutex);
		done_flag = true;
	}
	cond.notify_all();
	// After the join forced_flag is final and can be read without the lock.
	killer.join();
	EXPECT_FALSE(forced_flag) << "the loss ended the loop";
	// The lost server is no longer the active desktop and the window has no X window left, but the
	// Window object is alive and goes on being used.
	EXPECT_EQ(brn::zwin::NativeDesktop::get_active(), nullptr);
	EXPECT_EQ(desktop.find_window(window->use_impl()), nullptr);
	// Headless from now on.
	window->set_origin(Point(5, 5));
	window->hide();
	window.reset();
	// Closing comes after the loss here and has to work then as well.
	desktop.close();
	brn::task::RunLoopManager::use_instance().pop_current(gui);
}

TEST(XDisplayTest, ALostConnectionEndsQuietlyAndSignalsTheLoss)
{
	plx_test::XvfbServer server;
	if (!server.start())
	{
		GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): X11 back-end tests skipped.";
	}
	// A bare display without desktop or GUI loop, so the loss is found only by the calls in the
	// loop below.
	XDisplay display;
	ASSERT_EQ(display.open(server.get_name().c_str()), 0);
	struct Watcher
	{
		void lost() { _lost_flag = true; }
		bool _lost_flag = false;
	} watcher;
	display._lost_delegate.set<Watcher, &Watcher::lost>(watcher);
	server.stop();
	// Ends as soon as the loss is reported, and after 100 short waits at the latest.
	for (int i = 0; i < 100 && !watcher._lost_flag; ++i)
	{
		// A dead display is not spoken to any more.
		if (!display.is_lost())
		{
			// A request without effect; flushing it writes to the socket, which is how Xlib
			// notices that the server is gone.
			XNoOp(display.use_display());
			XFlush(display.use_display());
		}
		display.process_pending();
		display.wait_readable(0.01);
	}
	EXPECT_TRUE(display.is_lost());
	EXPECT_TRUE(watcher._lost_flag);
	display.close();
}
