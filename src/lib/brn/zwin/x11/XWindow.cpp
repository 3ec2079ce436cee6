/*
 * Mirrors one core window as an X window, with a child X window for each of its subviews. sync
 * compares the core's state with what was last sent and issues requests for the differences, while
 * sync_views creates, updates and destroys the children. present copies frame pixels into a
 * child's pixmap, which is also that child's background. Input on the top window passes through
 * the translator to dispatch, which hands it to the core window. retire ends the X side once;
 * syncing, presenting, cursor changes and input then do nothing.
 */
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/ViewImpl.h"
#include "brn/zwin/headless/WindowImpl.h"
// Xlib defines None and other plain names: it comes after our headers.
#include "brn/zwin/x11/XWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace brn::zwin
{

namespace
{

// Exposure events are not selected, because the server repaints the views from their background
// pixmaps. Client messages arrive without any mask bit.
constexpr long EVENT_MASK = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask
	| KeyReleaseMask | FocusChangeMask | StructureNotifyMask;

// The window-manager hints that ask for no decoration.
struct MotifHints
{
	// Xlib reads format 32 property data as an array of longs, even where a long has 64 bits, so
	// each field must be long-sized and the order is fixed.
	unsigned long _flags;
	unsigned long _functions;
	unsigned long _decorations;
	long _input_mode;
	unsigned long _status;
};

// Marks the decorations field as meaningful; with that field left at zero, the hint asks for none.
constexpr unsigned long MWM_HINTS_DECORATIONS = 1ul << 1;

}  // namespace

// The rectangle and title are remembered from the start, so the first sync sends only what changed
// since. The X window is created unmapped and appears only through show.
XWindow::XWindow(XDisplay& display, WindowImpl& window)
:	_display(display)
,	_window(window)
,	_rect(window.get_content_rect())
,	_title(window.get_title())
{
	::Display* const dpy = _display.use_display();
	// X refuses windows of zero width or height. An empty or fractional size such as 0.5 truncates
	// to 0 and is raised to 1.
	const unsigned width = std::max(1u, unsigned(_rect._size._width));
	const unsigned height = std::max(1u, unsigned(_rect._size._height));
	_x_window = XCreateSimpleWindow(
		dpy, _display.get_root(), int(_rect._origin._x), int(_rect._origin._y), width, height, 0, 0, 0);
	XSelectInput(dpy, _x_window, EVENT_MASK);
	XStoreName(dpy, _x_window, _title.c_str());
	// Desktops group windows and find their icon by the program's class.
	std::string class_name = program_invocation_short_name;
	XClassHint class_hint {};
	class_hint.res_name = class_name.data();
	class_hint.res_class = class_name.data();
	XSetClassHint(dpy, _x_window, &class_hint);
	// Announcing this protocol makes the window manager send a message instead of cutting off the
	// client. The atom is kept because handle_x_event compares incoming messages with it.
	_wm_delete = _display.intern("WM_DELETE_WINDOW");
	XSetWMProtocols(dpy, _x_window, &_wm_delete, 1);
	// Window managers place a window where the program says only when asked.
	XSizeHints hints {};
	hints.flags = USPosition | USSize;
	hints.x = int(_rect._origin._x);
	hints.y = int(_rect._origin._y);
	hints.width = int(width);
	hints.height = int(height);
	XSetWMNormalHints(dpy, _x_window, &hints);
	if (_window.get_window_class() == WindowImpl::WindowClass_SIMPLE)
	{
		set_no_decoration();
	}
	_display.add_client(_x_window, *this);
	sync_views();
}

XWindow::~XWindow()
{
	retire();
}

void XWindow::retire()
{
	// The destructor calls this again after an early retirement, so the second call must do
	// nothing.
	if (_retired_flag)
	{
		return;
	}
	_retired_flag = true;
	// With the connection closed or lost there is nothing left to free on the server, and no
	// request may be sent.
	if (_display.is_open() && !_display.is_lost())
	{
		for (auto& [view_ptr, child] : _view_map)
		{
			destroy_view_window(child);
		}
		_display.remove_client(_x_window);
		XDestroyWindow(_display.use_display(), _x_window);
		XFlush(_display.use_display());
	}
	// Once the client is removed, no FocusOut can reach this object. The display's count of
	// focused windows has to be balanced here, or the application would still seem active.
	if (_focused_flag)
	{
		_focused_flag = false;
		_display.focus_changed(false);
	}
	_view_map.clear();
}

void XWindow::set_no_decoration()
{
	MotifHints hints {};
	hints._flags = MWM_HINTS_DECORATIONS;
	const Atom atom = _display.intern("_MOTIF_WM_HINTS");
	// The atom serves as both the property's name and its type. The count of 5 is the number of
	// long-sized fields in MotifHints and must follow that struct.
	XChangeProperty(
		_display.use_display(), _x_window, atom, atom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints),
		5);
}

void XWindow::show()
{
	XMapRaised(_display.use_display(), _x_window);
	XFlush(_display.use_display());
	// Records what was requested, not what the server has done, so that sync does not ask again.
	_mapped_flag = true;
}

void XWindow::hide()
{
	XUnmapWindow(_display.use_display(), _x_window);
	XFlush(_display.use_display());
	_mapped_flag = false;
}

void XWindow::sync()
{
	if (_retired_flag)
	{
		return;
	}
	::Display* const dpy = _display.use_display();
	const zgeo::Rect rect = _window.get_content_rect();
	if (!(rect == _rect))
	{
		_rect = rect;
		XMoveResizeWindow(
			dpy, _x_window, int(rect._origin._x), int(rect._origin._y), std::max(1u, unsigned(rect._size._width)),
			std::max(1u, unsigned(rect._size._height)));
	}
	if (_window.get_title() != _title)
	{
		_title = _window.get_title();
		XStoreName(dpy, _x_window, _title.c_str());
	}
	// The children are brought up to date before the window is mapped, so it appears with its
	// views in place.
	sync_views();
	const bool shown_flag = _window.get_system_window() != nullptr && _window.is_shown();
	if (shown_flag && !_mapped_flag)
	{
		show();
	}
	else if (!shown_flag && _mapped_flag)
	{
		hide();
	}
}

void XWindow::sync_views()
{
	if (_retired_flag)
	{
		return;
	}
	std::vector<ViewImpl*> const& view_arr = _window.get_subviews();
	// Drops the children of views that left the window. The stored view pointers are only compared
	// here, never followed, so a view that no longer exists does no harm.
	for (auto it = _view_map.begin(); it != _view_map.end();)
	{
		if (std::find(view_arr.begin(), view_arr.end(), it->first) == view_arr.end())
		{
			destroy_view_window(it->second);
			it = _view_map.erase(it);
		}
		else
		{
			++it;
		}
	}
	for (ViewImpl* view_ptr : view_arr)
	{
		// For a new view the map lookup inserts an empty record, whose zero window id tells
		// sync_view to create the child.
		sync_view(*view_ptr, _view_map[view_ptr]);
	}
	XFlush(_display.use_display());
}

void XWindow::sync_view(ViewImpl const& view, ViewWindow& child)
{
	::Display* const dpy = _display.use_display();
	const zgeo::Point origin = view.get_origin();
	const zgeo::Size size = view.get_frame_size();
	const unsigned width = std::max(1u, unsigned(size._width));
	const unsigned height = std::max(1u, unsigned(size._height));
	if (child._window == 0)
	{
		child._window = XCreateSimpleWindow(dpy, _x_window, int(origin._x), int(origin._y), width, height, 0, 0, 0);
		// Input goes to the top window, which knows which view is under the
		// pointer and which one holds the mouse.
		XSelectInput(dpy, child._window, NoEventMask);
		_display.add_client(child._window, *this);
		child._origin = origin;
		child._size = size;
	}
	else if (!(origin == child._origin) || !(size == child._size))
	{
		XMoveResizeWindow(dpy, child._window, int(origin._x), int(origin._y), width, height);
		child._origin = origin;
		// A move alone keeps the pixmap and its frame. Growing from 300x200 to 400x200 frees it,
		// and the block below makes a black one of the new size.
		if (!(size == child._size) && child._pixmap != 0)
		{
			// A new size brings a whole new frame.
			XFreePixmap(dpy, child._pixmap);
			child._pixmap = 0;
		}
		child._size = size;
	}
	if (child._pixmap == 0)
	{
		const int screen = DefaultScreen(dpy);
		child._pixmap = XCreatePixmap(dpy, child._window, width, height, unsigned(DefaultDepth(dpy, screen)));
		XSetForeground(dpy, DefaultGC(dpy, screen), BlackPixel(dpy, screen));
		XFillRectangle(dpy, child._pixmap, DefaultGC(dpy, screen), 0, 0, width, height);
		// Setting a background does not repaint the window; the clear after it makes the new
		// pixmap visible.
		XSetWindowBackgroundPixmap(dpy, child._window, child._pixmap);
		XClearWindow(dpy, child._window);
	}
	if (view.is_visible() != child._mapped_flag)
	{
		child._mapped_flag = view.is_visible();
		if (child._mapped_flag)
		{
			XMapWindow(dpy, child._window);
		}
		else
		{
			XUnmapWindow(dpy, child._window);
		}
	}
}

void XWindow::destroy_view_window(ViewWindow& child)
{
	::Display* const dpy = _display.use_display();
	// Deregistered before it is destroyed, so that no later event is routed through the dead id.
	_display.remove_client(child._window);
	if (child._pixmap != 0)
	{
		XFreePixmap(dpy, child._pixmap);
	}
	XDestroyWindow(dpy, child._window);
	// Zeroed ids mark the record as having neither window nor pixmap.
	child = ViewWindow();
}

::Window XWindow::get_view_window(ViewImpl const& view) const
{
	const auto it = _view_map.find(&view);
	return (it == _view_map.end()) ? 0 : it->second._window;
}

bool XWindow::present(ViewImpl const* view_ptr, zgeo::Rect const& rect, std::vector<uint8_t> const& rgba)
{
	const auto it = _view_map.find(view_ptr);
	if (_retired_flag || it == _view_map.end() || it->second._pixmap == 0)
	{
		return false;
	}
	ViewWindow const& child = it->second;
	// The frame may be older than the child's size: only what fits goes.
	const int x = int(rect._origin._x);
	const int y = int(rect._origin._y);
	const int src_width = int(rect._size._width);
	const int src_height = int(rect._size._height);
	// Cuts the rectangle at the child's right and bottom edges: for a child 100 wide, a rectangle
	// 40 wide at x 80 keeps 20 columns.
	const int width = std::min(src_width, std::max(1, int(child._size._width)) - x);
	const int height = std::min(src_height, std::max(1, int(child._size._height)) - y);
	// The buffer must hold the whole uncut rectangle, so 40x10 needs 1600 bytes. A frame that
	// cannot be drawn still gives true, since false is kept for a view without a child here or a
	// retired window.
	if (x < 0 || y < 0 || width <= 0 || height <= 0 || rgba.size() < size_t(src_width) * size_t(src_height) * 4)
	{
		return true;
	}
	::Display* const dpy = _display.use_display();
	const int screen = DefaultScreen(dpy);
	// 32-bit TrueColor pixels as 0x00RRGGBB: the X server's default visual
	// at depth 24.
	auto* data_ptr = static_cast<uint32_t*>(std::malloc(size_t(width) * size_t(height) * 4));
	if (data_ptr == nullptr)
	{
		return true;
	}
	for (int row = 0; row < height; ++row)
	{
		// Rows advance by the uncut source width, which skips the columns cut off at the right.
		uint8_t const* src_ptr = rgba.data() + (size_t(row) * size_t(src_width)) * 4;
		for (int col = 0; col < width; ++col, src_ptr += 4)
		{
			// Bytes 0x12, 0x34, 0x56 become 0x00123456; alpha is dropped.
			data_ptr[row * width + col] = (uint32_t(src_ptr[0]) << 16) | (uint32_t(src_ptr[1]) << 8) | src_ptr[2];
		}
	}
	// The image takes over the pixels, and destroying it releases them with free, hence the malloc
	// above. The last argument, 0, lets Xlib work out the row length, which is width times 4 at
	// 32-bit padding.
	XImage* image_ptr = XCreateImage(
		dpy, DefaultVisual(dpy, screen), unsigned(DefaultDepth(dpy, screen)), ZPixmap, 0,
		reinterpret_cast<char*>(data_ptr), unsigned(width), unsigned(height), 32, 0);
	if (image_ptr == nullptr)
	{
		// No image took the pixels over, so they must be freed here.
		std::free(data_ptr);
		return true;
	}
	XPutImage(dpy, child._pixmap, DefaultGC(dpy, screen), image_ptr, 0, 0, x, y, unsigned(width), unsigned(height));
	// Frees the pixels too.
	XDestroyImage(image_ptr);
	// Repaints the changed area from the background pixmap; False means that no exposure event is
	// asked for.
	XClearArea(dpy, child._window, x, y, unsigned(width), unsigned(height), False);
	return true;
}

void XWindow::set_cursor(::Cursor cursor)
{
	if (!_retired_flag)
	{
		// Setting it on the top window is enough, because a child without a cursor of its own
		// shows its parent's.
		XDefineCursor(_display.use_display(), _x_window, cursor);
	}
}

void XWindow::handle_x_event(XEvent& event)
{
	switch (event.type)
	{
	case ClientMessage:
		if (Atom(event.xclient.data.l[0]) == _wm_delete && !_retired_flag)
		{
			NativeEvent native(NativeEvent::Class_WINDOW, NativeEvent::Kind_WINDOW_CLOSE);
			dispatch(native);
		}
		return;
	case FocusIn:
	case FocusOut:
	{
		const bool in_flag = (event.type == FocusIn);
		// X can send several focus events in a row for one window. The display counts focused
		// windows, so only real changes may reach it.
		if (in_flag != _focused_flag)
		{
			_focused_flag = in_flag;
			_display.focus_changed(in_flag);
		}
		return;
	}
	default:
		break;
	}
	// The children are registered with this object too, but only coordinates relative to the top
	// window fit the core's window locations.
	if (event.xany.window != _x_window)
	{
		return;
	}
	std::vector<NativeEvent> native_arr;
	_translator.translate(event, native_arr);
	for (NativeEvent& native : native_arr)
	{
		// Handling one record may retire the window: if a key press closes it, the text record of
		// the same press is dropped.
		if (_retired_flag)
		{
			return;
		}
		dispatch(native);
	}
}

void XWindow::dispatch(NativeEvent& native)
{
	if (native._class == NativeEvent::Class_MOUSE && native._window_location_flag)
	{
		const zgeo::Point origin = _window.get_origin();
		// With the window at (100, 50), a location of (10, 20) becomes (110, 70) on the screen.
		// The shared mouse location is updated before the window sees the event, so handlers that
		// ask for it get the new place.
		native._global_location_flag = true;
		native._global_location = zgeo::Point(origin._x + native._window_location._x, origin._y + native._window_location._y);
		HeadlessDisplay::use_instance().set_mouse_location(native._global_location);
	}
	_window.dispatch(native);
}

}  // namespace brn::zwin
