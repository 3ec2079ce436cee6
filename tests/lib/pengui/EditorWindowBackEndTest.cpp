// The editor window's event and capture rules, run against the headless
// back end and the X11 one (on a private X server, with input faked
// through XTest). Both take pointer events in the display's own form
// through one translator, so one table of cases serves both.

#include "ManualClock.h"
#include "BarFont.h"
#include "TestPictures.h"
#include "ApicBytes.h"
#include "lib/brn/zwin/XvfbServer.h"
#include "support/TempEnv.h"

#include "pengui/BackgroundItem.h"
#include "pengui/BackgroundSplit.h"
#include "pengui/ClearTimer.h"
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Invalidate.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"
#include "pengui/MenuListenerInterface.h"
#include "pengui/MenuRequest.h"
#include "pengui/TextInputFinished.h"
#include "pengui/TextInputRequest.h"
#include "pengui/UnicolorFont.h"
#include "pengui/MouseCapture.h"
#include "pengui/MouseCaptureLost.h"
#include "pengui/MouseClick.h"
#include "pengui/MouseDirectCapture.h"
#include "pengui/MouseDirectMove.h"
#include "pengui/MouseDirectRelease.h"
#include "pengui/MouseMove.h"
#include "pengui/MouseRelease.h"
#include "pengui/MouseWheelMove.h"
#include "pengui/Notify.h"
#include "pengui/SetTimer.h"
#include "pengui/headless/WindowImpl.h"
#include "pengui/x11/PopupWindow.h"
#include "pengui/x11/WindowImpl.h"
#include "sys/VarMac.h"
#include "sys/sys_linux/ResourceManager.h"

#include <gtest/gtest.h>

// Xlib's plain names (None, Window, ...) come after our headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace
{

using pengui::AlphaRGB;
using pengui::Coord2D;
using pengui::Rect;
using pengui::EventTranslator;
using pengui::MouseCapture;
using pengui_test::argb;
using pengui_test::ManualClock;
using pengui_test::BarFont;
using pengui_test::OwnedPic;
using Log = std::vector<std::string>;

constexpr Coord2D win_size(320, 240);

std::string fmt(char const* f, int a, int b, int c, int d = 0, int e = 0)
{
	char txt[96];
	std::snprintf(txt, sizeof(txt), f, a, b, c, d, e);
	return txt;
}

// What the window's resize does: the whole view is to be drawn again.
void invalidate_all(pengui::Window& win)
{
	pengui::Invalidate msg(0, 0, win.get_size().x, win.get_size().y);
	win.send_message(msg);
}

// Logs what reaches it; a press may capture the mouse and the release of
// that press lets it go, at a new place when asked.
class Recorder : public pengui::ControlInterface
{
public:
	explicit Recorder(Log& log) : _log(log) { set_box(Rect(0, 0, 200, 150)); }

	std::optional<MouseCapture::TrackingType> _capture_type;
	std::optional<Coord2D> _release_pos;
	bool _captured_flag = false;

protected:
	int mouse_click(pengui::MouseClick& msg) override
	{
		_log.push_back(fmt("click s%d a%d d%d (%d,%d)", msg.get_state(), msg.get_alt_keys(),
		                   msg.get_dbl_click(), msg.get_pos().x, msg.get_pos().y));
		if (msg.get_state() != pengui::MouseMessage::MouseState_RELEASED && _capture_type && !_captured_flag)
		{
			_captured_flag = true;
			pengui::MouseCapture capture(*this, *_capture_type);
			send_message(capture);
		}
		else if (msg.get_state() == pengui::MouseMessage::MouseState_RELEASED && _captured_flag)
		{
			_captured_flag = false;
			if (_release_pos)
			{
				pengui::MouseRelease release(*this, *_release_pos);
				send_message(release);
			}
			else
			{
				pengui::MouseRelease release(*this);
				send_message(release);
			}
		}
		return 1;
	}
	int mouse_move(pengui::MouseMove& msg) override
	{
		_log.push_back(fmt("move (%d,%d)", msg.get_pos().x, msg.get_pos().y, 0));
		return 1;
	}
	int mouse_wheel_move(pengui::MouseWheelMove& msg) override
	{
		_log.push_back(fmt("wheel %d %d a%d", int(msg.get_delta_x()), int(msg.get_delta_y()), msg.get_alt_keys()));
		return 1;
	}
	int mouse_direct_move(pengui::MouseDirectMove& msg) override
	{
		_log.push_back(fmt("direct (%d,%d)", msg.get_pos().x, msg.get_pos().y, 0));
		return 0;
	}
	int mouse_capture_lost(pengui::MouseCaptureLost&) override
	{
		_log.push_back("lost");
		return 0;
	}
	int notify(pengui::Notify& msg) override
	{
		_log.push_back(fmt("notify %d", msg.get_id(), 0, 0));
		if (_clear_on_notify >= 0)
		{
			pengui::ClearTimer clear(_clear_on_notify);
			send_message(clear);
		}
		if (_nbr_sets_on_notify > 0)
		{
			--_nbr_sets_on_notify;
			int id = -1;
			pengui::SetTimer set(*this, 0.1f, id);
			if (send_message(set) == 0)
			{
				_set_id_arr.push_back(id);
			}
		}
		return 0;
	}

	int text_input_finished(pengui::TextInputFinished& msg) override
	{
		_log.push_back("text " + msg.get_text());
		return 0;
	}

public:
	int _clear_on_notify = -1;
	// Timers the next ticks set, one a tick, and their ids.
	int _nbr_sets_on_notify = 0;
	std::vector<int> _set_id_arr;

private:
	Log& _log;
};

// The editor's scene: a gradient background and the recorder at (20, 20).
class Scene
{
public:
	explicit Scene(pengui::Window& win)
	:	_win(win)
	,	_rec(_log)
	{
		_bkg_item.set_picture(_bkg_data.pic());
		_bkg_split.push_back(_bkg_item, win_size.x);
		_win.set_background_root(_bkg_split);
		_bkg_split.refresh_coord(Coord2D(0, 0));
		_rec.set_rel_coord(Coord2D(20, 20));
		_root.push_back(_rec);
		_win.set_ctrl_group_root(_root);
		_root.refresh_coord(Coord2D(0, 0));
	}
	~Scene() { _root.erase(_rec); }

	static AlphaRGB bkg_pixel(int x, int y) { return argb(255, x & 0xFF, y & 0xFF, (x * y) & 0xFF); }

	pengui::Window& _win;
	Log _log;
	OwnedPic _bkg_data { win_size, &bkg_pixel };
	pengui::BackgroundItem _bkg_item;
	pengui::BackgroundSplit _bkg_split { pengui::SPTreeSplit::Type_X };
	pengui::CtrlGroupItem _root;
	Recorder _rec;
};

// One back end seen from outside: a pointer that moves and presses, and a
// window that takes what was sent at its idle calls.
class Driver
{
public:
	virtual ~Driver() = default;
	virtual pengui::Window& win() = 0;
	virtual int open() = 0;
	virtual void close() { win().close(); }
	virtual void move(Coord2D const& pos) = 0;
	virtual void press(int button, unsigned state) = 0;
	virtual void release(int button, unsigned state) = 0;
	// Lets the window take everything sent so far, warps' echoes included.
	virtual void settle() = 0;
	// Where the pointer is, in window coordinates.
	virtual Coord2D pointer() = 0;
	virtual bool pointer_visible() = 0;
	virtual bool is_open() = 0;
	virtual AlphaRGB shown_pixel(int x, int y) = 0;
};

class HeadlessDriver : public Driver
{
public:
	pengui::Window& win() override { return _win; }
	int open() override { return _win.open(nullptr); }
	void move(Coord2D const& pos) override
	{
		_pos = pos;
		_nbr_seen = _win.use_cursor_recorder().get_records().size();
		post(EventTranslator::Type_MOTION, 0, 0);
	}
	void press(int button, unsigned state) override { post(EventTranslator::Type_PRESS, button, state); }
	void release(int button, unsigned state) override { post(EventTranslator::Type_RELEASE, button, state); }
	// A warp comes back from a display as a motion to where the pointer went.
	void settle() override
	{
		for (int round = 0; round < 3; ++round)
		{
			_win.idle();
			auto const& rec_arr = _win.use_cursor_recorder().get_records();
			for (; _nbr_seen < rec_arr.size(); ++_nbr_seen)
			{
				if (rec_arr[_nbr_seen]._op == pengui::headless::CursorServiceImpl::Op_WARP)
				{
					_pos = rec_arr[_nbr_seen]._pos;
					post(EventTranslator::Type_MOTION, 0, 0);
				}
			}
		}
	}
	Coord2D pointer() override { return _pos; }
	bool pointer_visible() override { return _win.is_pointer_visible(); }
	bool is_open() override { return _win.is_open(); }
	AlphaRGB shown_pixel(int x, int y) override { return _win.get_pixel(x, y); }

	pengui::headless::WindowImpl _win { win_size };

private:
	void post(EventTranslator::Type type, int button, unsigned state)
	{
		EventTranslator::PointerEvent ev;
		ev._type = type;
		ev._button = button;
		ev._pos = _pos;
		ev._state = state;
		_win.post_event(ev);
	}

	Coord2D _pos;
	std::size_t _nbr_seen = 0;
};

// The host's side: a top-level window at the screen's origin on a
// connection of its own, which also fakes the user's input.
class X11Driver : public Driver
{
public:
	static inline plx_test::XvfbServer* _server_ptr = nullptr;
	// An X server resets when its last client leaves, and refuses
	// connections meanwhile: one connection stays for the whole suite.
	static inline ::Display* _keeper_ptr = nullptr;

	static bool start_server()
	{
		auto* server_ptr = new plx_test::XvfbServer;
		if (server_ptr->start())
		{
			_keeper_ptr = XOpenDisplay(server_ptr->get_name().c_str());
			if (_keeper_ptr != nullptr)
			{
				_server_ptr = server_ptr;
				return true;
			}
		}
		delete server_ptr;
		return false;
	}

	static void stop_server()
	{
		if (_keeper_ptr != nullptr)
		{
			XCloseDisplay(_keeper_ptr);
			_keeper_ptr = nullptr;
		}
		delete _server_ptr;
		_server_ptr = nullptr;
	}

	X11Driver()
	{
		setenv("DISPLAY", _server_ptr->get_name().c_str(), 1);
		_client = XOpenDisplay(nullptr);
		if (_client != nullptr)
		{
			_parent = make_parent();
		}
	}
	~X11Driver() override
	{
		if (_win.use_display() != nullptr)
		{
			_win.close();
		}
		if (_client != nullptr)
		{
			XCloseDisplay(_client);
		}
	}

	::Window make_parent()
	{
		::Window const w = XCreateSimpleWindow(_client, DefaultRootWindow(_client), 0, 0, unsigned(win_size.x),
		                                       unsigned(win_size.y), 0, 0, 0);
		XMapWindow(_client, w);
		XSync(_client, False);
		return w;
	}

	pengui::Window& win() override { return _win; }
	int open() override
	{
		return _win.open(reinterpret_cast<void*>(static_cast<std::uintptr_t>(_parent)));
	}
	void move(Coord2D const& pos) override
	{
		XTestFakeMotionEvent(_client, DefaultScreen(_client), pos.x, pos.y, CurrentTime);
		XSync(_client, False);
	}
	void press(int button, unsigned state) override
	{
		keys(state, True);
		XTestFakeButtonEvent(_client, unsigned(button), True, CurrentTime);
		keys(state, False);
		XSync(_client, False);
	}
	void release(int button, unsigned state) override
	{
		keys(state, True);
		XTestFakeButtonEvent(_client, unsigned(button), False, CurrentTime);
		keys(state, False);
		XSync(_client, False);
	}
	void settle() override
	{
		XSync(_client, False);
		for (int round = 0; round < 3 && _win.use_display() != nullptr; ++round)
		{
			XSync(_win.use_display(), False);
			_win.idle();
		}
	}
	Coord2D pointer() override
	{
		::Window root = 0;
		::Window child = 0;
		int rx = 0;
		int ry = 0;
		int wx = 0;
		int wy = 0;
		unsigned mask = 0;
		XQueryPointer(_client, _parent, &root, &child, &rx, &ry, &wx, &wy, &mask);
		return Coord2D(wx, wy);
	}
	bool pointer_visible() override { return _win.is_pointer_visible(); }
	bool is_open() override { return _win.is_open(); }
	AlphaRGB shown_pixel(int x, int y) override
	{
		XImage* img = XGetImage(_client, _parent, x, y, 1, 1, AllPlanes, ZPixmap);
		if (img == nullptr)
		{
			return AlphaRGB();
		}
		unsigned long const p = XGetPixel(img, 0, 0);
		XDestroyImage(img);
		return argb(255, int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
	}
	int nbr_children()
	{
		::Window root = 0;
		::Window parent = 0;
		::Window* child_arr = nullptr;
		unsigned nbr = 0;
		XQueryTree(_client, _parent, &root, &parent, &child_arr, &nbr);
		if (child_arr != nullptr)
		{
			XFree(child_arr);
		}
		return int(nbr);
	}

	::Display* _client = nullptr;
	::Window _parent = 0;
	pengui::x11::WindowImpl _win { win_size };

private:
	void keys(unsigned state, Bool down)
	{
		struct { unsigned mask; KeySym sym; } const key_arr[] = {
			{ EventTranslator::Mask_SHIFT, XK_Shift_L },
			{ EventTranslator::Mask_CONTROL, XK_Control_L },
			{ EventTranslator::Mask_MOD1, XK_Alt_L },
		};
		for (auto const& k : key_arr)
		{
			if ((state & k.mask) != 0)
			{
				XTestFakeKeyEvent(_client, XKeysymToKeycode(_client, k.sym), down, CurrentTime);
			}
		}
	}
};

class EditorWindowBackEndTest : public testing::TestWithParam<std::string>
{
protected:
	static void SetUpTestSuite() { X11Driver::start_server(); }
	static void TearDownTestSuite() { X11Driver::stop_server(); }

	void SetUp() override
	{
		if (GetParam() == "x11")
		{
			if (X11Driver::_server_ptr == nullptr)
			{
				GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): X11 editor window tests skipped.";
			}
			auto x11_ptr = std::make_unique<X11Driver>();
			ASSERT_NE(x11_ptr->_client, nullptr);
			_x11_ptr = x11_ptr.get();
			_drv_ptr = std::move(x11_ptr);
		}
		else
		{
			_drv_ptr = std::make_unique<HeadlessDriver>();
		}
		_scene_ptr = std::make_unique<Scene>(_drv_ptr->win());
		ASSERT_EQ(_drv_ptr->open(), 0);
		_drv_ptr->settle();
		_scene_ptr->_log.clear();
	}

	void TearDown() override
	{
		if (_drv_ptr != nullptr && _drv_ptr->is_open())
		{
			_drv_ptr->close();
		}
		// The window goes first: it detaches the scene's roots.
		_drv_ptr.reset();
		_scene_ptr.reset();
	}

	Log& log() { return _scene_ptr->_log; }
	Recorder& rec() { return _scene_ptr->_rec; }
	Driver& drv() { return *_drv_ptr; }

	// Timers of 0.1 s on the recorder, all due a second on.
	std::vector<int> set_due_timers(int nbr)
	{
		std::vector<int> id_arr(std::size_t(nbr), -1);
		for (int& id : id_arr)
		{
			pengui::SetTimer set(rec(), 0.1f, id);
			EXPECT_EQ(rec().send_message(set), 0);
		}
		ManualClock::advance(1.0);
		return id_arr;
	}

	// The ticks logged, in any order: one per id given.
	void expect_ticks(std::vector<int> const& id_arr)
	{
		Log expected;
		for (int id : id_arr)
		{
			expected.push_back("notify " + std::to_string(id));
		}
		Log fired = log();
		std::sort(fired.begin(), fired.end());
		std::sort(expected.begin(), expected.end());
		EXPECT_EQ(fired, expected);
	}

	ManualClock _clock { 100 };
	std::unique_ptr<Driver> _drv_ptr;
	X11Driver* _x11_ptr = nullptr;
	std::unique_ptr<Scene> _scene_ptr;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, EditorWindowBackEndTest, testing::Values("headless", "x11"),
                         [] (testing::TestParamInfo<std::string> const& info) { return info.param; });

enum Op
{
	MOVE,
	PRESS,
	RELEASE,
	WAIT
};

struct Step
{
	Op op;
	int a = 0;
	int b = 0;
	int c = 0;
};

constexpr unsigned SHIFT = EventTranslator::Mask_SHIFT;
constexpr unsigned CTRL = EventTranslator::Mask_CONTROL;
constexpr unsigned MOD1 = EventTranslator::Mask_MOD1;

struct Case
{
	Case(char const* w, std::vector<Step> s, Log e,
	     std::optional<MouseCapture::TrackingType> cap = std::nullopt, bool direct = false)
	:	what(w), step_arr(std::move(s)), expected(std::move(e)), capture(cap), direct_flag(direct) {}

	char const* what;
	std::vector<Step> step_arr;
	Log expected;
	std::optional<MouseCapture::TrackingType> capture;
	bool direct_flag;
};

TEST_P(EditorWindowBackEndTest, EventsBecomeTheToolkitsMessages)
{
	Case const case_arr[] = {
		{ "double click, third press dropped",
		  { { MOVE, 50, 50 }, { PRESS, 1 }, { RELEASE, 1 }, { PRESS, 1 }, { RELEASE, 1 }, { PRESS, 1 }, { RELEASE, 1 } },
		  { "click s1 a0 d0 (50,50)", "click s0 a0 d0 (50,50)", "click s1 a0 d1 (50,50)", "click s0 a0 d0 (50,50)",
		    "click s0 a0 d0 (50,50)" } },
		{ "presses too far apart in time or place",
		  { { MOVE, 50, 50 }, { PRESS, 1 }, { RELEASE, 1 }, { WAIT, 500 }, { PRESS, 1 }, { RELEASE, 1 },
		    { MOVE, 55, 50 }, { PRESS, 1 }, { RELEASE, 1 } },
		  { "click s1 a0 d0 (50,50)", "click s0 a0 d0 (50,50)", "click s1 a0 d0 (50,50)", "click s0 a0 d0 (50,50)",
		    "click s1 a0 d0 (55,50)", "click s0 a0 d0 (55,50)" } },
		{ "control-click",
		  { { MOVE, 60, 40 }, { PRESS, 1, CTRL }, { RELEASE, 1, CTRL } },
		  { "click s2 a1 d0 (60,40)", "click s0 a1 d0 (60,40)" } },
		{ "right click with shift",
		  { { MOVE, 60, 40 }, { PRESS, 3, SHIFT }, { RELEASE, 3, SHIFT } },
		  { "click s2 a2 d0 (60,40)", "click s0 a2 d0 (60,40)" } },
		{ "right double click sends the first press only",
		  { { MOVE, 60, 40 }, { PRESS, 3 }, { RELEASE, 3 }, { PRESS, 3 }, { RELEASE, 3 } },
		  { "click s2 a0 d0 (60,40)", "click s0 a0 d0 (60,40)", "click s0 a0 d0 (60,40)" } },
		{ "command-shift click",
		  { { MOVE, 60, 40 }, { PRESS, 1, MOD1 | SHIFT }, { RELEASE, 1, MOD1 | SHIFT } },
		  { "click s1 a6 d0 (60,40)", "click s0 a6 d0 (60,40)" } },
		{ "middle button is not the toolkit's",
		  { { MOVE, 60, 40 }, { PRESS, 2 }, { RELEASE, 2 } },
		  {} },
		{ "wheel steps with their deltas",
		  { { MOVE, 60, 40 }, { PRESS, 4 }, { RELEASE, 4 }, { PRESS, 5 }, { RELEASE, 5 }, { PRESS, 6 }, { RELEASE, 6 },
		    { PRESS, 7, SHIFT }, { RELEASE, 7, SHIFT } },
		  { "wheel 0 1 a0", "wheel 0 -1 a0", "wheel 1 0 a0", "wheel -1 0 a2" } },
		{ "relative drag (5, -2)",
		  { { MOVE, 50, 50 }, { PRESS, 1 }, { MOVE, 55, 48 }, { MOVE, 51, 51 }, { RELEASE, 1 } },
		  { "click s1 a0 d0 (50,50)", "move (5,-2)", "move (1,1)", "click s0 a0 d0 (0,0)", "lost" },
		  MouseCapture::TrackingType_RELATIVE },
		{ "plain drag keeps positions",
		  { { MOVE, 50, 50 }, { PRESS, 1 }, { MOVE, 250, 10 }, { RELEASE, 1 } },
		  { "click s1 a0 d0 (50,50)", "move (250,10)", "click s0 a0 d0 (250,10)", "lost" },
		  MouseCapture::TrackingType_PLAIN },
		{ "moves without capture reach only the direct-move set",
		  { { MOVE, 60, 70 }, { MOVE, 61, 72 } },
		  { "direct (40,50)", "direct (41,52)" }, std::nullopt, true },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		rec()._capture_type = c.capture;
		if (c.direct_flag)
		{
			pengui::MouseDirectCapture dc(rec());
			rec().send_message(dc);
		}
		for (Step const& s : c.step_arr)
		{
			switch (s.op)
			{
			case MOVE: drv().move(Coord2D(s.a, s.b)); break;
			case PRESS: drv().press(s.a, unsigned(s.b)); break;
			case RELEASE: drv().release(s.a, unsigned(s.b)); break;
			case WAIT: ManualClock::advance(s.a * 1e-3); break;
			}
			drv().settle();
		}
		EXPECT_EQ(log(), c.expected);
		if (c.direct_flag)
		{
			pengui::MouseDirectRelease dr(rec());
			rec().send_message(dr);
		}
		// The next case starts a new series.
		ManualClock::advance(1);
		log().clear();
	}
}

TEST_P(EditorWindowBackEndTest, RelativeDragHoldsThePointerAndTheReleasePlacesIt)
{
	rec()._capture_type = MouseCapture::TrackingType_RELATIVE;
	rec()._release_pos = Coord2D(10, 10);
	drv().move(Coord2D(50, 50));
	drv().press(1, 0);
	drv().settle();
	EXPECT_FALSE(drv().pointer_visible());
	drv().move(Coord2D(55, 48));
	drv().settle();
	EXPECT_EQ(drv().pointer(), Coord2D(50, 50));
	drv().release(1, 0);
	drv().settle();
	EXPECT_EQ(log(), (Log { "click s1 a0 d0 (50,50)", "move (5,-2)", "click s0 a0 d0 (0,0)", "lost" }));
	EXPECT_EQ(drv().pointer(), Coord2D(10, 10));
	EXPECT_TRUE(drv().pointer_visible());
	EXPECT_EQ(drv().win().get_mouse_capturer(), nullptr);
}

// A hand quicker than the idle calls: the pointer moves on several times
// before the window takes the first move and puts it back. Each move counts
// once, from where the pointer was before it.
TEST_P(EditorWindowBackEndTest, AQuickRelativeDragCountsEachMoveOnce)
{
	rec()._capture_type = MouseCapture::TrackingType_RELATIVE;
	drv().move(Coord2D(50, 50));
	drv().press(1, 0);
	drv().settle();
	for (int x : { 54, 58, 62, 66 })
	{
		drv().move(Coord2D(x, 49));
	}
	drv().settle();
	drv().move(Coord2D(50, 53));
	drv().settle();
	drv().release(1, 0);
	drv().settle();
	EXPECT_EQ(log(), (Log { "click s1 a0 d0 (50,50)", "move (4,-1)", "move (4,0)", "move (4,0)", "move (4,0)",
	                        "move (0,3)", "click s0 a0 d0 (0,0)", "lost" }));
	EXPECT_EQ(drv().pointer(), Coord2D(50, 50));
}

TEST_P(EditorWindowBackEndTest, EachIdleCallTakesABoundedNumberOfEvents)
{
	pengui::MouseDirectCapture dc(rec());
	rec().send_message(dc);
	int const nbr_sent = pengui::Window::MAX_EVENTS_PER_IDLE + 36;
	for (int i = 0; i < nbr_sent; ++i)
	{
		drv().move(Coord2D(30 + i % 200, 30 + i / 200));
	}
	if (_x11_ptr != nullptr)
	{
		XSync(_x11_ptr->_client, False);
		XSync(_x11_ptr->_win.use_display(), False);
	}
	drv().win().idle();
	EXPECT_EQ(int(log().size()), pengui::Window::MAX_EVENTS_PER_IDLE);
	drv().win().idle();
	EXPECT_EQ(int(log().size()), nbr_sent);
	pengui::MouseDirectRelease dr(rec());
	rec().send_message(dr);
}

TEST_P(EditorWindowBackEndTest, IdleFiresDueTimersOnceAndAClearedIdNeverTicks)
{
	int id_a = -1;
	int id_b = -1;
	pengui::SetTimer set_a(rec(), 0.1f, id_a);
	pengui::SetTimer set_b(rec(), 0.1f, id_b);
	ASSERT_EQ(rec().send_message(set_a), 0);
	ASSERT_EQ(rec().send_message(set_b), 0);
	drv().win().idle();
	EXPECT_TRUE(log().empty());
	// Late by many periods: one tick each, no burst.
	ManualClock::advance(1.0);
	rec()._clear_on_notify = id_b;
	drv().win().idle();
	EXPECT_EQ(log(), Log { "notify " + std::to_string(id_a) });
	rec()._clear_on_notify = -1;
	ManualClock::advance(0.15);
	drv().win().idle();
	EXPECT_EQ(log().size(), 2u);
	pengui::ClearTimer clear(id_a);
	EXPECT_EQ(rec().send_message(clear), 0);
	ManualClock::advance(1.0);
	drv().win().idle();
	EXPECT_EQ(log().size(), 2u);
}

TEST_P(EditorWindowBackEndTest, ManyDueTimersFireOnceEachInOneIdleCallThoughOneClearsAnother)
{
	// More than the window takes from one scan of its timers.
	constexpr int NBR_TIMERS = 40;
	std::vector<int> id_arr = set_due_timers(NBR_TIMERS);
	// The first tick clears the last timer, which then never fires.
	rec()._clear_on_notify = id_arr.back();
	drv().win().idle();
	rec()._clear_on_notify = -1;
	expect_ticks(std::vector<int>(id_arr.begin(), id_arr.end() - 1));
	for (int i = 0; i + 1 < NBR_TIMERS; ++i)
	{
		pengui::ClearTimer clear(id_arr[std::size_t(i)]);
		EXPECT_EQ(rec().send_message(clear), 0);
	}
}

// Timers set while the due ones fire join the window's list at once: each
// due timer still fires once, and the new ones wait for their own period.
TEST_P(EditorWindowBackEndTest, TimersSetByTicksWaitTheirPeriodAndTheDueOnesStillFireOnce)
{
	constexpr int NBR_TIMERS = 20;
	std::vector<int> id_arr = set_due_timers(NBR_TIMERS);
	rec()._nbr_sets_on_notify = NBR_TIMERS;
	drv().win().idle();
	ASSERT_EQ(rec()._set_id_arr.size(), std::size_t(NBR_TIMERS));
	expect_ticks(id_arr);
	// A period on: the first ones again, and the new ones once.
	ManualClock::advance(0.15);
	drv().win().idle();
	std::vector<int> all_arr = id_arr;
	all_arr.insert(all_arr.end(), id_arr.begin(), id_arr.end());
	all_arr.insert(all_arr.end(), rec()._set_id_arr.begin(), rec()._set_id_arr.end());
	expect_ticks(all_arr);
	id_arr.insert(id_arr.end(), rec()._set_id_arr.begin(), rec()._set_id_arr.end());
	for (int id : id_arr)
	{
		pengui::ClearTimer clear(id);
		EXPECT_EQ(rec().send_message(clear), 0);
	}
}

TEST_P(EditorWindowBackEndTest, CloseAndReopenMakeANewViewAndTheTimersSurvive)
{
	int id = -1;
	pengui::SetTimer set(rec(), 0.5f, id);
	ASSERT_EQ(rec().send_message(set), 0);
	drv().close();
	EXPECT_FALSE(drv().is_open());
	if (_x11_ptr != nullptr)
	{
		XSync(_x11_ptr->_client, False);
		EXPECT_EQ(_x11_ptr->nbr_children(), 0);
	}
	// Closed: the resize draws nothing and no capture moves the pointer.
	invalidate_all(drv().win());
	ManualClock::advance(0.5);
	drv().win().idle();
	EXPECT_EQ(log(), Log { "notify " + std::to_string(id) });
	ASSERT_EQ(drv().open(), 0);
	drv().settle();
	EXPECT_TRUE(drv().is_open());
	if (_x11_ptr != nullptr)
	{
		EXPECT_EQ(_x11_ptr->nbr_children(), 1);
		EXPECT_NE(_x11_ptr->_win.get_x_window(), 0u);
	}
	EXPECT_EQ(drv().win().get_timer_list().count(id), 1u);
	ManualClock::advance(0.5);
	drv().win().idle();
	EXPECT_EQ(log().size(), 2u);
	pengui::ClearTimer clear(id);
	rec().send_message(clear);
}

TEST_P(EditorWindowBackEndTest, ShowsTheToolkitsPixels)
{
	for (Coord2D const p : { Coord2D(0, 0), Coord2D(17, 200), Coord2D(255, 255 - 16), Coord2D(256, 3), Coord2D(319, 239) })
	{
		EXPECT_EQ(drv().shown_pixel(p.x, p.y), Scene::bkg_pixel(p.x, p.y)) << p.x << "," << p.y;
	}
}

TEST(EditorWindowHeadlessTest, ResizeBeforeTheFirstOpenDrawsNothing)
{
	auto win_ptr = std::make_unique<pengui::headless::WindowImpl>(win_size);
	Scene scene(*win_ptr);
	invalidate_all(*win_ptr);
	EXPECT_TRUE(win_ptr->get_pending_zones().empty());
	win_ptr->idle();
	EXPECT_EQ(win_ptr->get_pixel(5, 5), AlphaRGB());
	// The window goes first: it detaches the scene's roots.
	win_ptr.reset();
}

// The X11 window's own cases: the host's window going first, failed opens
// and what repeated opening leaves behind.
class EditorWindowX11Test : public testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		if (X11Driver::_server_ptr == nullptr)
		{
			_own_flag = X11Driver::start_server();
		}
	}
	static void TearDownTestSuite()
	{
		if (_own_flag)
		{
			X11Driver::stop_server();
			_own_flag = false;
		}
	}
	void SetUp() override
	{
		if (X11Driver::_server_ptr == nullptr)
		{
			GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): X11 editor window tests skipped.";
		}
		_drv_ptr = std::make_unique<X11Driver>();
		ASSERT_NE(_drv_ptr->_client, nullptr);
		_scene_ptr = std::make_unique<Scene>(_drv_ptr->_win);
	}

	void TearDown() override
	{
		_drv_ptr.reset();
		_scene_ptr.reset();
	}

	static int nbr_open_files()
	{
		int nbr = 0;
		if (DIR* dir_ptr = opendir("/proc/self/fd"))
		{
			while (readdir(dir_ptr) != nullptr)
			{
				++nbr;
			}
			closedir(dir_ptr);
		}
		return nbr;
	}

	static inline bool _own_flag = false;
	std::unique_ptr<X11Driver> _drv_ptr;
	std::unique_ptr<Scene> _scene_ptr;
};

TEST_F(EditorWindowX11Test, TheHostDestroyingItsWindowFirstClosesTheEditorQuietly)
{
	Scene& scene = *_scene_ptr;
	ASSERT_EQ(_drv_ptr->open(), 0);
	_drv_ptr->settle();
	XDestroyWindow(_drv_ptr->_client, _drv_ptr->_parent);
	XSync(_drv_ptr->_client, False);
	// Drawing and warping into the dead window make X errors of their own.
	invalidate_all(scene._win);
	_drv_ptr->_win.use_cursor_manager().capture(MouseCapture::TrackingType_RELATIVE);
	_drv_ptr->_win.use_cursor_manager().release(Coord2D(3, 3));
	_drv_ptr->settle();
	EXPECT_FALSE(_drv_ptr->is_open());
	_drv_ptr->settle();
	EXPECT_EQ(_drv_ptr->_win.close(), 0);

	// A later open in a new window of the host's works again.
	_drv_ptr->_parent = _drv_ptr->make_parent();
	ASSERT_EQ(_drv_ptr->open(), 0);
	_drv_ptr->settle();
	EXPECT_TRUE(_drv_ptr->is_open());
	EXPECT_EQ(_drv_ptr->shown_pixel(7, 9), Scene::bkg_pixel(7, 9));
	_drv_ptr->close();
}

TEST_F(EditorWindowX11Test, OpeningWithoutAUsableParentFails)
{
	EXPECT_EQ(_drv_ptr->_win.open(nullptr), -1);
	EXPECT_EQ(_drv_ptr->_win.use_display(), nullptr);
	// An id no window has.
	EXPECT_EQ(_drv_ptr->_win.open(reinterpret_cast<void*>(std::uintptr_t(0x7FFFFF))), -1);
	EXPECT_FALSE(_drv_ptr->_win.is_open());
	EXPECT_EQ(_drv_ptr->_win.use_display(), nullptr);
	// The host's own errors still reach the handler it had.
	ASSERT_EQ(_drv_ptr->open(), 0);
	_drv_ptr->close();
}

TEST_F(EditorWindowX11Test, OpeningAndClosingAHundredTimesLeavesNothingBehind)
{
	Scene& scene = *_scene_ptr;
	int const nbr_files = nbr_open_files();
	for (int i = 0; i < 100; ++i)
	{
		ASSERT_EQ(_drv_ptr->open(), 0) << i;
		int id = -1;
		pengui::SetTimer set(scene._rec, 0.02f, id);
		scene._rec.send_message(set);
		_drv_ptr->_win.idle();
		pengui::ClearTimer clear(id);
		scene._rec.send_message(clear);
		_drv_ptr->close();
	}
	XSync(_drv_ptr->_client, False);
	EXPECT_EQ(nbr_open_files(), nbr_files);
	EXPECT_EQ(_drv_ptr->nbr_children(), 0);
	EXPECT_TRUE(_drv_ptr->_win.get_timer_list().empty());
	EXPECT_EQ(_drv_ptr->_win.use_display(), nullptr);
}

// The X server going away ends neither the host nor the editor's window
// object: the window counts as closed. The host's connection survives
// through its own handlers.
TEST(EditorWindowX11LostTest, ALostConnectionCountsAsClosed)
{
	plx_test::XvfbServer server;
	if (!server.start())
	{
		GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): X11 editor window tests skipped.";
	}
	setenv("DISPLAY", server.get_name().c_str(), 1);
	XIOErrorHandler const old_io = XSetIOErrorHandler([] (::Display*) { return 0; });
	::Display* client = XOpenDisplay(nullptr);
	ASSERT_NE(client, nullptr);
	XSetIOErrorExitHandler(client, [] (::Display*, void*) {}, nullptr);
	::Window const parent = XCreateSimpleWindow(client, DefaultRootWindow(client), 0, 0, 100, 80, 0, 0, 0);
	XMapWindow(client, parent);
	XSync(client, False);
	{
		pengui::x11::WindowImpl win(Coord2D(100, 80));
		ASSERT_EQ(win.open(reinterpret_cast<void*>(std::uintptr_t(parent))), 0);
		win.idle();
		EXPECT_TRUE(win.is_open());
		server.stop();
		for (int i = 0; i < 3; ++i)
		{
			win.idle();
		}
		EXPECT_FALSE(win.is_open());
		EXPECT_EQ(win.close(), 0);
		EXPECT_EQ(win.use_display(), nullptr);
	}
	XCloseDisplay(client);
	XSetIOErrorHandler(old_io);
}

class CountAct : public pengui::MenuListenerInterface
{
public:
	int _count = 0;

private:
	void do_act() override { ++_count; }
};

int nbr_top_windows(::Display* d)
{
	::Window root = 0;
	::Window parent = 0;
	::Window* child_arr = nullptr;
	unsigned nbr = 0;
	XQueryTree(d, DefaultRootWindow(d), &root, &parent, &child_arr, &nbr);
	if (child_arr != nullptr)
	{
		XFree(child_arr);
	}
	return int(nbr);
}

// Plays the user while a pop-up menu holds the pointer: waits until the
// menu's window is up and holds the pointer and the keyboard, then sends
// the input from a connection of its own.
class MenuUser
{
public:
	MenuUser(std::string const& display_name, int nbr_windows_before, std::function<void(::Display*)> input)
	:	_thread([display_name, nbr_windows_before, input] {
			::Display* d = XOpenDisplay(display_name.c_str());
			if (d == nullptr)
			{
				return;
			}
			for (int i = 0; i < 400 && nbr_top_windows(d) <= nbr_windows_before; ++i)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
			// A grab of ours that succeeds is given back at once: the menu tries again.
			for (int i = 0; i < 400; ++i)
			{
				int const ptr_ret = XGrabPointer(d, DefaultRootWindow(d), False, 0, GrabModeAsync, GrabModeAsync,
				                                 None, None, CurrentTime);
				int const key_ret = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync,
				                                  CurrentTime);
				XUngrabPointer(d, CurrentTime);
				XUngrabKeyboard(d, CurrentTime);
				XSync(d, False);
				if (ptr_ret == AlreadyGrabbed && key_ret == AlreadyGrabbed)
				{
					break;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
			input(d);
			XSync(d, False);
			XCloseDisplay(d);
		})
	{
	}
	~MenuUser() { _thread.join(); }

private:
	std::thread _thread;
};

TEST_F(EditorWindowX11Test, APopUpMenuTracksThePointerUntilAChoice)
{
	BarFont font;
	_drv_ptr->_win.set_font(&font.font());
	ASSERT_EQ(_drv_ptr->open(), 0);
	_drv_ptr->settle();
	CountAct act_a;
	CountAct act_b;
	pengui::MenuItem a("Alpha", false, false, false);
	pengui::MenuItem b("Beta", false, true, true);
	pengui::MenuItem c("Gamma", true, false, false);
	a.set_listener(act_a);
	b.set_listener(act_b);
	pengui::MenuList list("root");
	list.push_back(a);
	list.push_back(b);
	list.push_back(c);
	// Rows of the font's height and their padding, below a 2-pixel edge.
	int const row_h = 5 + pengui::x11::PopupWindow::ROW_PAD;
	Coord2D const at(30, 40);
	std::string const name = X11Driver::_server_ptr->get_name();
	{
		MenuUser user(name, nbr_top_windows(_drv_ptr->_client), [&] (::Display* d) {
			XTestFakeMotionEvent(d, DefaultScreen(d), at.x + 20, at.y + 2 + row_h + row_h / 2, CurrentTime);
			XTestFakeButtonEvent(d, 1, True, CurrentTime);
			XTestFakeButtonEvent(d, 1, False, CurrentTime);
		});
		pengui::MenuRequest req(list, at);
		EXPECT_EQ(_drv_ptr->_win.send_message(req), 0);
	}
	EXPECT_EQ(act_a._count, 0);
	EXPECT_EQ(act_b._count, 1);
	{
		// A disabled item is no choice; Escape leaves with none.
		MenuUser user(name, nbr_top_windows(_drv_ptr->_client), [&] (::Display* d) {
			XTestFakeMotionEvent(d, DefaultScreen(d), at.x + 20, at.y + 2 + 2 * row_h + row_h / 2, CurrentTime);
			XTestFakeButtonEvent(d, 1, True, CurrentTime);
			XTestFakeButtonEvent(d, 1, False, CurrentTime);
			KeyCode const esc = XKeysymToKeycode(d, XK_Escape);
			XTestFakeKeyEvent(d, esc, True, CurrentTime);
			XTestFakeKeyEvent(d, esc, False, CurrentTime);
		});
		pengui::MenuRequest req(list, at);
		EXPECT_EQ(_drv_ptr->_win.send_message(req), 0);
	}
	EXPECT_EQ(act_a._count + act_b._count, 1);
	{
		// A press outside cancels too.
		MenuUser user(name, nbr_top_windows(_drv_ptr->_client), [&] (::Display* d) {
			XTestFakeMotionEvent(d, DefaultScreen(d), 300, 230, CurrentTime);
			XTestFakeButtonEvent(d, 1, True, CurrentTime);
			XTestFakeButtonEvent(d, 1, False, CurrentTime);
		});
		pengui::MenuRequest req(list, at);
		EXPECT_EQ(_drv_ptr->_win.send_message(req), 0);
	}
	EXPECT_EQ(act_a._count + act_b._count, 1);
	_drv_ptr->settle();
	EXPECT_TRUE(_drv_ptr->is_open());
	_drv_ptr->close();
}

// Where menus go, in screen coordinates, on an 800 x 600 screen.
TEST(PopupPlacement, MenusStayOnTheScreenBesideWhatOpenedThem)
{
	using P = pengui::x11::PopupWindow;
	Rect const screen(0, 0, 800, 600);
	struct AnchorCase
	{
		char const* what;
		Rect anchor;
		Coord2D size;
		Coord2D expected;
	};
	AnchorCase const below_arr[] = {
		{ "room below: under the anchor, left edges aligned", Rect(100, 50, 130, 70), Coord2D(90, 200), Coord2D(100, 70) },
		{ "no room below: above it", Rect(100, 500, 130, 520), Coord2D(90, 200), Coord2D(100, 300) },
		{ "no room either way: as low as fits", Rect(100, 150, 130, 450), Coord2D(90, 300), Coord2D(100, 300) },
		{ "at the right edge: moved left", Rect(760, 50, 790, 70), Coord2D(90, 200), Coord2D(710, 70) },
		{ "left of the screen: moved right", Rect(-40, 50, 10, 70), Coord2D(90, 200), Coord2D(0, 70) },
		{ "as tall as the screen: from its top", Rect(100, 50, 130, 70), Coord2D(90, 600), Coord2D(100, 0) },
	};
	for (AnchorCase const& c : below_arr)
	{
		EXPECT_EQ(P::place_below(c.anchor, c.size, screen), c.expected) << c.what;
	}
	// A sub-menu overlaps its parent's frame by the frame's width.
	Rect const parent(100, 100, 200, 300);
	EXPECT_EQ(P::place_beside(parent, 150, Coord2D(90, 100), screen), Coord2D(198, 148));
	EXPECT_EQ(P::place_beside(Rect(650, 100, 750, 300), 150, Coord2D(90, 100), screen), Coord2D(562, 148));
	EXPECT_EQ(P::place_beside(parent, 550, Coord2D(90, 100), screen), Coord2D(198, 500));
	EXPECT_EQ(P::place_at(Coord2D(30, 40), Coord2D(90, 100), screen), Coord2D(30, 40));
	EXPECT_EQ(P::fit_size(Coord2D(900, 2000), screen), Coord2D(800, 600));
	EXPECT_EQ(P::fit_size(Coord2D(90, 100), screen), Coord2D(90, 100));
}

// The top-level windows of the display, bottom to top.
std::vector<::Window> top_windows(::Display* d)
{
	::Window root = 0;
	::Window parent = 0;
	::Window* child_arr = nullptr;
	unsigned nbr = 0;
	XQueryTree(d, DefaultRootWindow(d), &root, &parent, &child_arr, &nbr);
	std::vector<::Window> win_arr(child_arr, child_arr + nbr);
	if (child_arr != nullptr)
	{
		XFree(child_arr);
	}
	return win_arr;
}

// Where the menus shown since before lie on the screen, first opened first.
std::vector<Rect> menu_rects(::Display* d, std::vector<::Window> const& before)
{
	std::vector<Rect> rect_arr;
	for (::Window w : top_windows(d))
	{
		XWindowAttributes a {};
		if (std::find(before.begin(), before.end(), w) == before.end() && XGetWindowAttributes(d, w, &a) != 0
		    && a.map_state == IsViewable)
		{
			rect_arr.push_back(Rect(a.x, a.y, a.x + a.width, a.y + a.height));
		}
	}
	return rect_arr;
}

// Waits until nbr menus show; answers them.
std::vector<Rect> wait_menus(::Display* d, std::vector<::Window> const& before, std::size_t nbr)
{
	std::vector<Rect> rect_arr;
	for (int i = 0; i < 400 && (rect_arr = menu_rects(d, before)).size() < nbr; ++i)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return rect_arr;
}

void press_key(::Display* d, KeySym sym)
{
	KeyCode const code = XKeysymToKeycode(d, sym);
	XTestFakeKeyEvent(d, code, True, CurrentTime);
	XTestFakeKeyEvent(d, code, False, CurrentTime);
	XSync(d, False);
}

// A menu asked for by a control opens right under it, or above it where
// the screen ends below; the window's place on the screen counts.
TEST_F(EditorWindowX11Test, AMenuOpensAtTheControlThatAskedForIt)
{
	BarFont font;
	_drv_ptr->_win.set_font(&font.font());
	ASSERT_EQ(_drv_ptr->open(), 0);
	_drv_ptr->settle();
	std::vector<std::unique_ptr<pengui::MenuItem>> item_arr;
	pengui::MenuList list("root");
	for (int i = 0; i < 10; ++i)
	{
		item_arr.push_back(std::make_unique<pengui::MenuItem>("Item", false, false, false));
		list.push_back(*item_arr.back());
	}
	int const row_h = 5 + pengui::x11::PopupWindow::ROW_PAD;
	int const menu_h = 10 * row_h + 2 * pengui::x11::PopupWindow::EDGE;
	// The recorder's box, (20, 20) to (220, 170) in the window.
	struct Case
	{
		Coord2D window_pos;
		Coord2D expected_top_left;
	};
	Case const case_arr[] = {
		{ Coord2D(0, 0), Coord2D(20, 170) },
		{ Coord2D(100, 360), Coord2D(120, 380 - menu_h) },
	};
	std::string const name = X11Driver::_server_ptr->get_name();
	for (Case const& c : case_arr)
	{
		XMoveWindow(_drv_ptr->_client, _drv_ptr->_parent, c.window_pos.x, c.window_pos.y);
		XSync(_drv_ptr->_client, False);
		_drv_ptr->settle();
		std::vector<::Window> const before = top_windows(_drv_ptr->_client);
		std::vector<Rect> shown;
		{
			MenuUser user(name, int(before.size()), [&] (::Display* d) {
				shown = wait_menus(d, before, 1);
				press_key(d, XK_Escape);
			});
			pengui::MenuRequest req(list, Coord2D(0, 0));
			EXPECT_EQ(_scene_ptr->_rec.send_message(req), 0);
		}
		ASSERT_EQ(shown.size(), 1u);
		EXPECT_EQ(Coord2D(shown[0].left, shown[0].top), c.expected_top_left);
		EXPECT_EQ(shown[0].bottom - shown[0].top, menu_h);
	}
	_drv_ptr->close();
}

// A sub-list opens as a menu of its own beside its entry, by the pointer or
// by the keys; its items are chosen there.
TEST_F(EditorWindowX11Test, ASubMenuCascadesBesideItsEntry)
{
	BarFont font;
	_drv_ptr->_win.set_font(&font.font());
	ASSERT_EQ(_drv_ptr->open(), 0);
	_drv_ptr->settle();
	CountAct act_alpha;
	CountAct act_beta;
	CountAct act_gamma;
	pengui::MenuItem alpha("Alpha", false, false, false);
	pengui::MenuItem beta("Beta", false, false, false);
	pengui::MenuItem gamma("Gamma", false, false, false);
	alpha.set_listener(act_alpha);
	beta.set_listener(act_beta);
	gamma.set_listener(act_gamma);
	pengui::MenuList more("More");
	more.push_back(beta);
	more.push_back(gamma);
	pengui::MenuList list("root");
	list.push_back(alpha);
	list.push_back(more);
	int const row_h = 5 + pengui::x11::PopupWindow::ROW_PAD;
	int const edge = pengui::x11::PopupWindow::EDGE;
	Coord2D const at(30, 40);
	std::string const name = X11Driver::_server_ptr->get_name();
	std::vector<::Window> const before = top_windows(_drv_ptr->_client);
	std::vector<Rect> shown;
	{
		MenuUser user(name, int(before.size()), [&] (::Display* d) {
			std::vector<Rect> const top = wait_menus(d, before, 1);
			if (top.empty())
			{
				return;
			}
			// Over "More", then down its sub-menu to "Gamma".
			XTestFakeMotionEvent(d, DefaultScreen(d), top[0].left + 20, top[0].top + edge + row_h + row_h / 2,
			                     CurrentTime);
			XSync(d, False);
			shown = wait_menus(d, before, 2);
			if (shown.size() < 2)
			{
				return;
			}
			XTestFakeMotionEvent(d, DefaultScreen(d), shown[1].left + 20, shown[1].top + edge + row_h + row_h / 2,
			                     CurrentTime);
			XTestFakeButtonEvent(d, 1, True, CurrentTime);
			XTestFakeButtonEvent(d, 1, False, CurrentTime);
		});
		pengui::MenuRequest req(list, at);
		EXPECT_EQ(_drv_ptr->_win.send_message(req), 0);
	}
	ASSERT_EQ(shown.size(), 2u);
	EXPECT_EQ(shown[1].left, shown[0].right - edge);
	EXPECT_EQ(shown[1].top, shown[0].top + row_h);
	EXPECT_EQ(act_gamma._count, 1);
	EXPECT_EQ(act_alpha._count + act_beta._count, 0);
	{
		MenuUser user(name, int(before.size()), [&] (::Display* d) {
			wait_menus(d, before, 1);
			for (KeySym sym : { XK_Down, XK_Down, XK_Right, XK_Down, XK_Return })
			{
				press_key(d, sym);
			}
		});
		pengui::MenuRequest req(list, at);
		EXPECT_EQ(_drv_ptr->_win.send_message(req), 0);
	}
	EXPECT_EQ(act_gamma._count, 2);
	EXPECT_EQ(act_alpha._count + act_beta._count, 0);
	_drv_ptr->close();
}

// A menu of more rows than the screen holds is as tall as the screen and
// scrolls to the row the keys reach.
TEST_F(EditorWindowX11Test, AMenuTallerThanTheScreenScrolls)
{
	BarFont font;
	_drv_ptr->_win.set_font(&font.font());
	ASSERT_EQ(_drv_ptr->open(), 0);
	_drv_ptr->settle();
	constexpr int nbr = 80;
	std::vector<std::unique_ptr<pengui::MenuItem>> item_arr;
	std::vector<std::unique_ptr<CountAct>> act_arr;
	pengui::MenuList list("root");
	for (int i = 0; i < nbr; ++i)
	{
		item_arr.push_back(std::make_unique<pengui::MenuItem>("Item", false, false, false));
		act_arr.push_back(std::make_unique<CountAct>());
		item_arr.back()->set_listener(*act_arr.back());
		list.push_back(*item_arr.back());
	}
	std::string const name = X11Driver::_server_ptr->get_name();
	std::vector<::Window> const before = top_windows(_drv_ptr->_client);
	std::vector<Rect> shown;
	{
		MenuUser user(name, int(before.size()), [&] (::Display* d) {
			shown = wait_menus(d, before, 1);
			press_key(d, XK_Up);
			press_key(d, XK_Return);
		});
		pengui::MenuRequest req(list, Coord2D(30, 40));
		EXPECT_EQ(_drv_ptr->_win.send_message(req), 0);
	}
	ASSERT_EQ(shown.size(), 1u);
	EXPECT_EQ(shown[0].top, 0);
	EXPECT_EQ(shown[0].bottom, 600);
	EXPECT_EQ(act_arr[nbr - 1]->_count, 1);
	_drv_ptr->close();
}

TEST_F(EditorWindowX11Test, TheTextEntryFieldShowsOverItsZoneAndTakesTheKeys)
{
	BarFont font;
	_drv_ptr->_win.set_font(&font.font());
	ASSERT_EQ(_drv_ptr->open(), 0);
	_drv_ptr->settle();
	Rect const zone(40, 50, 140, 64);
	pengui::TextInputRequest req(_scene_ptr->_rec, "old", zone, "Name");
	ASSERT_EQ(_drv_ptr->_win.send_message(req), 0);
	_drv_ptr->settle();
	// The field's white inside, where the background was.
	EXPECT_EQ(_drv_ptr->shown_pixel(130, 60), argb(255, 255, 255, 255));
	for (KeySym sym : { XK_x, XK_y, XK_Return })
	{
		KeyCode const code = XKeysymToKeycode(_drv_ptr->_client, sym);
		XTestFakeKeyEvent(_drv_ptr->_client, code, True, CurrentTime);
		XTestFakeKeyEvent(_drv_ptr->_client, code, False, CurrentTime);
	}
	_drv_ptr->settle();
	EXPECT_EQ(_scene_ptr->_log, Log { "text xy" });
	// Ended, the field gives its place back to what lies below.
	_drv_ptr->settle();
	EXPECT_EQ(_drv_ptr->shown_pixel(130, 60), Scene::bkg_pixel(130, 60));
	_drv_ptr->close();
}

}  // namespace

namespace
{

// The bar font as an "apic2" mask resource of a bundle made current: its
// glyphs are one column each, the char's low 5 bits from the top down, so
// the text drawn can be read back from the screen.
class BarFontBundle
{
public:
	static constexpr char const* NAME = "bar_font_rsc";

	BarFontBundle()
	{
		std::string const bundle = _dir.path() + "/Test.vst";
		std::string const rsc = bundle + "/Contents/Resources/apic2";
		std::filesystem::create_directories(rsc);
		pengui_test::ApicHeader h;
		h.type = 2;
		h.depth = 0;
		h.width = 128;
		h.height = 6;
		std::vector<std::uint8_t> bytes = h.bytes(36 + 128 * 6);
		for (int y = 0; y < 6; ++y)
		{
			for (int x = 0; x < 128; ++x)
			{
				bytes [std::size_t(36 + y * 128 + x)] =
					std::uint8_t((y < 5) ? (((x >> y) & 1) != 0 ? 255 : 0) : (x & 1));
			}
		}
		std::ofstream(rsc + "/" + NAME + ".apic", std::ios::binary)
			.write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
		sys::VarMac::use_instance().set_plugin_path(bundle);
		sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	}

private:
	plx_test::TempDir _dir;
};

// The text that the bar font shows in the 5 rows from (x, y) on, one char
// per column: a column shows the low 5 bits of its char in ink.
std::string read_bar_text(::Display* d, ::Window w, int x, int y, int nbr_chars, unsigned long ink)
{
	std::string txt;
	XImage* img = XGetImage(d, w, x, y, unsigned(nbr_chars), 5, AllPlanes, ZPixmap);
	if (img == nullptr)
	{
		return txt;
	}
	for (int i = 0; i < nbr_chars; ++i)
	{
		int code = 0;
		for (int b = 0; b < 5; ++b)
		{
			code |= ((XGetPixel(img, i, b) & 0xFFFFFF) == ink) ? (1 << b) : 0;
		}
		txt += char('`' + code);
	}
	XDestroyImage(img);
	return txt;
}

// The same text as read_bar_text shows it.
std::string as_bar_text(std::string const& txt)
{
	std::string out;
	for (char c : txt)
	{
		out += char('`' + (c & 31));
	}
	return out;
}

// The editor gives the window its font by resource name only: the menus
// and the text entry must still show their letters, and a menu grows to
// its longest entry.
TEST_F(EditorWindowX11Test, AFontNamedByItsResourceGivesMenusAndTheTextEntryTheirLetters)
{
	BarFontBundle bundle;
	_drv_ptr->_win.set_font_rsc(BarFontBundle::NAME);
	ASSERT_EQ(_drv_ptr->open(), 0);
	ASSERT_NE(_drv_ptr->_win.get_font(), nullptr);
	_drv_ptr->settle();

	std::string const long_title(100, 'w');
	pengui::MenuItem a("Alpha", false, false, false);
	pengui::MenuItem b(long_title.c_str(), false, false, false);
	pengui::MenuList list("root");
	list.push_back(a);
	list.push_back(b);
	int const row_h = 5 + pengui::x11::PopupWindow::ROW_PAD;
	int const text_x = pengui::x11::PopupWindow::TEXT_MARGIN;
	Coord2D const at(30, 40);
	std::string alpha_shown;
	std::string long_shown;
	{
		MenuUser user(X11Driver::_server_ptr->get_name(), nbr_top_windows(_drv_ptr->_client), [&] (::Display* d) {
			// Drawn once the menu holds the pointer; a moment more for the image.
			std::this_thread::sleep_for(std::chrono::milliseconds(100));
			::Window const root = DefaultRootWindow(d);
			int const y0 = at.y + 2 + pengui::x11::PopupWindow::ROW_PAD / 2;
			alpha_shown = read_bar_text(d, root, at.x + text_x, y0, 5, 0x1E1E1E);
			long_shown = read_bar_text(d, root, at.x + text_x, y0 + row_h, 100, 0x1E1E1E);
			KeyCode const esc = XKeysymToKeycode(d, XK_Escape);
			XTestFakeKeyEvent(d, esc, True, CurrentTime);
			XTestFakeKeyEvent(d, esc, False, CurrentTime);
		});
		pengui::MenuRequest req(list, at);
		EXPECT_EQ(_drv_ptr->_win.send_message(req), 0);
	}
	EXPECT_EQ(alpha_shown, as_bar_text("Alpha"));
	// Wider than the least width: the last letters are there too.
	EXPECT_EQ(long_shown, as_bar_text(long_title));

	Rect const zone(40, 50, 140, 64);
	pengui::TextInputRequest req(_scene_ptr->_rec, "", zone, "Name");
	ASSERT_EQ(_drv_ptr->_win.send_message(req), 0);
	_drv_ptr->settle();
	for (KeySym sym : { XK_k, XK_e, XK_y })
	{
		KeyCode const code = XKeysymToKeycode(_drv_ptr->_client, sym);
		XTestFakeKeyEvent(_drv_ptr->_client, code, True, CurrentTime);
		XTestFakeKeyEvent(_drv_ptr->_client, code, False, CurrentTime);
	}
	_drv_ptr->settle();
	// Text 3 pixels in, centred on the field's height.
	EXPECT_EQ(read_bar_text(_drv_ptr->_client, _drv_ptr->_parent, zone.left + 3, zone.top + (14 - 5) / 2, 3, 0),
	          as_bar_text("key"));
	_drv_ptr->close();
}

}  // namespace
