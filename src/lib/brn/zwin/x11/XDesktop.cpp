/*
 * Mirrors the core's windows, frames, clipboard and cursors on one X connection. After open has
 * connected and attached it to the GUI loop, window_changed creates X windows on demand and
 * window_gone retires them. Frames take another path: the video thread queues them under
 * _present_mutex and sends an event, and the GUI thread then takes the whole queue and hands each
 * frame to the X windows. Once the desktop is closed or the server lost, calls that would speak to
 * the server do nothing.
 */
#include "brn/sys/CritSec.h"
#include "brn/task/Event.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/WindowImpl.h"
// Xlib defines None and other plain names: it comes after our headers.
#include "brn/zwin/x11/XClipboard.h"
#include "brn/zwin/x11/XCursor.h"
#include "brn/zwin/x11/XDesktop.h"
#include "brn/zwin/x11/XScreens.h"
#include "brn/zwin/x11/XWindow.h"

#include <X11/cursorfont.h>

#include <cstdlib>

namespace brn::zwin
{

namespace
{

// A picture cursor of the X server.
class XDesktopCursor
:	public NativeDesktop::Cursor
{
public:
	XDesktopCursor(XDesktop& desktop) : _desktop(desktop), _cursor(desktop.use_display()) {}

	bool create(Bitmap const& bitmap, zgeo::Point const& hot_spot) { return _cursor.create(bitmap, hot_spot); }
	// The desktop keeps the handle as its current cursor, so windows created later get it too.
	void set() override { _desktop.apply_cursor(_cursor.get_cursor()); }

private:
	XDesktop& _desktop;
	XCursor _cursor;
};

}  // namespace

XDesktop::XDesktop()
:	_observer("brn.zwin.XDesktop")
{
	_observer.use_event_cb().set<XDesktop, task::Event, &XDesktop::process_event>(*this);
	_display._lost_delegate.set<XDesktop, &XDesktop::connection_lost>(*this);
}

XDesktop::~XDesktop()
{
	close();
}

int XDesktop::open(char const* name_0)
{
	close();
	if (_display.open(name_0) != 0)
	{
		return -1;
	}
	_display.attach_to_gui_loop();
	task::RunLoopGui::use_instance().add(_observer);
	_clipboard_aptr = std::make_unique<XClipboard>(_display);
	_blank_cursor_aptr = std::make_unique<XCursor>(_display);
	Bitmap blank;
	blank.resize(1, 1);
	_blank_cursor_aptr->create(blank, zgeo::Point());
	// Must be on before the loop below, since window_changed returns at once without it.
	_x_windows_flag = true;
	set_active(this);
	// Windows made before the desktop opened show now.
	std::vector<WindowImpl*> const window_arr = HeadlessDisplay::use_instance().get_window_list();
	for (WindowImpl* window_ptr : window_arr)
	{
		window_changed(*window_ptr);
	}
	return 0;
}

void XDesktop::drop_pending_input()
{
	if (_x_windows_flag)
	{
		_display.drop_pending_input();
	}
}

int XDesktop::open_from_environment()
{
	char const* const name_0 = std::getenv("DISPLAY");
	if (name_0 == nullptr || *name_0 == '\0')
	{
		return -1;
	}
	return open(name_0);
}

void XDesktop::close()
{
	if (get_active() == this)
	{
		set_active(nullptr);
	}
	// Windows, clipboard and cursors free their X resources through the connection, so they go
	// before it is closed.
	release_windows();
	// The flag also tells whether open got as far as adding the observer; after a failed
	// connection there is none to remove.
	if (_x_windows_flag)
	{
		task::RunLoopGui::use_instance().remove(_observer);
	}
	_x_windows_flag = false;
	_display.close();
}

// What speaks to the server goes first; a lost server is not spoken to.
void XDesktop::release_windows()
{
	_window_map.clear();
	_retired_arr.clear();
	_clipboard_aptr.reset();
	_blank_cursor_aptr.reset();
	// Standard cursors are bare ids without an owning object, so they are freed by hand here.
	if (_display.is_open() && !_display.is_lost())
	{
		for (auto const& [kind, cursor] : _standard_cursor_map)
		{
			XFreeCursor(_display.use_display(), cursor);
		}
	}
	_standard_cursor_map.clear();
	_cursor = 0;
	_cursor_shown_flag = true;
	sys::CritSec lock(_present_mutex, true);
	_present_arr.clear();
	// A wake-up sent to a loop we left never comes back.
	_wake_sent_flag = false;
}

// Runs from inside XDisplay::process_pending, so the display is not closed here. _x_windows_flag
// stays on because close still needs it to remove the observer; until then the is_lost checks hold
// back the other calls.
void XDesktop::connection_lost()
{
	BRN_ZLOG(zlog::Debugger::Level_ERROR, "The X display is gone: the application ends.");
	set_active(nullptr);
	release_windows();
	Application::use_instance().request_quit();
}

XWindow* XDesktop::find_window(WindowImpl const& window) const
{
	const auto it = _window_map.find(&window);
	return (it == _window_map.end()) ? nullptr : it->second.get();
}

void XDesktop::window_changed(WindowImpl& window)
{
	if (!_x_windows_flag || _display.is_lost())
	{
		return;
	}
	std::unique_ptr<XWindow>& x_window_aptr = _window_map[&window];
	if (!x_window_aptr)
	{
		// The lookup above has already added an empty entry. It must go again, or the loops over
		// _window_map would call through a null pointer.
		if (window.get_system_window() == nullptr)
		{
			_window_map.erase(&window);
			return;
		}
		x_window_aptr = std::make_unique<XWindow>(_display, window);
		// A new window has no cursor of ours yet; this gives it the current one, or the blank one
		// while the cursor is hidden.
		refresh_cursor();
	}
	x_window_aptr->sync();
}

void XDesktop::window_gone(WindowImpl& window)
{
	const auto it = _window_map.find(&window);
	if (it == _window_map.end())
	{
		return;
	}
	// Its own event may be running: the object goes in a later pass.
	it->second->retire();
	_retired_arr.push_back(std::move(it->second));
	_window_map.erase(it);
	// The event leads to process_presents, which empties _retired_arr first, whether or not frames
	// are waiting.
	task::Event& event = task::Event::get("void brn::zwin::XDesktop::window_gone(WindowImpl&)");
	_observer.send(event);
}

void XDesktop::vt_present(ViewImpl const& view, zgeo::Rect const& rect, std::vector<uint8_t>&& rgba)
{
	{
		sys::CritSec lock(_present_mutex, true);
		Present present;
		present._view_ptr = &view;
		present._rect = rect;
		present._rgba = std::move(rgba);
		_present_arr.push_back(std::move(present));
		// One event serves all the frames queued before it is handled: three quick frames send one
		// event and are taken together.
		if (_wake_sent_flag)
		{
			return;
		}
		_wake_sent_flag = true;
	}
	task::Event& event = task::Event::get("void brn::zwin::XDesktop::vt_present()");
	_observer.send(event);
}

void XDesktop::process_event(task::Event& /*event*/)
{
	process_presents();
}

void XDesktop::process_presents()
{
	// Comes before the checks below, so that retired windows go even when the server is lost.
	_retired_arr.clear();
	std::vector<Present> present_arr;
	{
		// The swap keeps the lock short, so the video thread does not wait while frames are
		// copied. Clearing the flag under the same lock means that a frame queued afterwards sends
		// a new event and cannot be left behind.
		sys::CritSec lock(_present_mutex, true);
		present_arr.swap(_present_arr);
		_wake_sent_flag = false;
	}
	if (!_x_windows_flag || _display.is_lost())
	{
		return;
	}
	// Only the address is compared: the view may be gone already.
	for (Present const& present : present_arr)
	{
		// The search ends at the first window that accepts the frame; a frame that none accepts is
		// dropped.
		for (auto const& [window_ptr, x_window_aptr] : _window_map)
		{
			if (x_window_aptr->present(present._view_ptr, present._rect, present._rgba))
			{
				break;
			}
		}
	}
	XFlush(_display.use_display());
}

void XDesktop::set_clipboard(Data const& data)
{
	if (_clipboard_aptr && !_display.is_lost())
	{
		_clipboard_aptr->set(data);
	}
}

bool XDesktop::get_clipboard(Data& data)
{
	return _clipboard_aptr && !_display.is_lost() && _clipboard_aptr->get(data);
}

void XDesktop::set_cursor(StandardMouseCursor kind)
{
	if (!_x_windows_flag || _display.is_lost())
	{
		return;
	}
	// Kinds without a case of their own get the arrow.
	unsigned int shape = XC_left_ptr;
	switch (kind)
	{
	case StandardMouseCursor_IBEAM:
		shape = XC_xterm;
		break;
	case StandardMouseCursor_POINTING_HAND:
		shape = XC_hand2;
		break;
	default:
		break;
	}
	::Cursor& cursor = _standard_cursor_map[int(shape)];
	// A new map entry starts at 0, so each shape is created on first use and then reused until
	// release_windows.
	if (cursor == 0)
	{
		cursor = XCreateFontCursor(_display.use_display(), shape);
	}
	apply_cursor(cursor);
}

void XDesktop::show_cursor(bool flag)
{
	// Calls do not nest: after two hides, a single show brings the cursor back.
	if (flag != _cursor_shown_flag)
	{
		_cursor_shown_flag = flag;
		refresh_cursor();
	}
}

std::unique_ptr<NativeDesktop::Cursor> XDesktop::create_cursor(Bitmap const& bitmap, zgeo::Point const& hot_spot)
{
	if (!_x_windows_flag || _display.is_lost())
	{
		return nullptr;
	}
	auto cursor_aptr = std::make_unique<XDesktopCursor>(*this);
	if (!cursor_aptr->create(bitmap, hot_spot))
	{
		return nullptr;
	}
	return cursor_aptr;
}

std::vector<zgeo::Rect> XDesktop::get_layout()
{
	if (!_x_windows_flag || _display.is_lost())
	{
		return {};
	}
	return XScreens::get_layout(_display);
}

void XDesktop::apply_cursor(::Cursor cursor)
{
	_cursor = cursor;
	refresh_cursor();
}

// A hidden cursor is the blank one, whatever is current.
void XDesktop::refresh_cursor()
{
	if (!_x_windows_flag || _display.is_lost())
	{
		return;
	}
	// Hiding leaves _cursor untouched, so a cursor chosen while hidden appears with the next show.
	const ::Cursor cursor = (_cursor_shown_flag || !_blank_cursor_aptr) ? _cursor : _blank_cursor_aptr->get_cursor();
	for (auto const& [window_ptr, x_window_aptr] : _window_map)
	{
		x_window_aptr->set_cursor(cursor);
	}
	XFlush(_display.use_display());
}

}  // namespace brn::zwin
