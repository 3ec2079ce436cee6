#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/ViewImpl.h"
#include "brn/zwin/headless/WindowImpl.h"
// Xlib defines None and other plain names: it comes after our headers.
#include "brn/zwin/x11/XWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace brn::zwin
{

namespace
{

constexpr long EVENT_MASK = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask
	| KeyReleaseMask | FocusChangeMask | StructureNotifyMask;

// The window-manager hints that ask for no decoration.
struct MotifHints
{
	unsigned long _flags;
	unsigned long _functions;
	unsigned long _decorations;
	long _input_mode;
	unsigned long _status;
};

constexpr unsigned long MWM_HINTS_DECORATIONS = 1ul << 1;

}  // namespace

XWindow::XWindow(XDisplay& display, WindowImpl& window)
:	_display(display)
,	_window(window)
{
	::Display* const dpy = _display.use_display();
	const zgeo::Rect rect = _window.get_content_rect();
	const unsigned width = std::max(1u, unsigned(rect._size._width));
	const unsigned height = std::max(1u, unsigned(rect._size._height));
	_x_window = XCreateSimpleWindow(
		dpy, _display.get_root(), int(rect._origin._x), int(rect._origin._y), width, height, 0, 0, 0);
	XSelectInput(dpy, _x_window, EVENT_MASK);
	XStoreName(dpy, _x_window, _window.get_title().c_str());
	_wm_delete = _display.intern("WM_DELETE_WINDOW");
	XSetWMProtocols(dpy, _x_window, &_wm_delete, 1);
	// Window managers place a window where the program says only when asked.
	XSizeHints hints {};
	hints.flags = USPosition | USSize;
	hints.x = int(rect._origin._x);
	hints.y = int(rect._origin._y);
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
	if (_display.is_open() && !_display.is_lost())
	{
		for (auto const& [view_ptr, child] : _view_map)
		{
			_display.remove_client(child);
		}
		_display.remove_client(_x_window);
		XDestroyWindow(_display.use_display(), _x_window);
		XFlush(_display.use_display());
	}
}

void XWindow::set_no_decoration()
{
	MotifHints hints {};
	hints._flags = MWM_HINTS_DECORATIONS;
	const Atom atom = _display.intern("_MOTIF_WM_HINTS");
	XChangeProperty(
		_display.use_display(), _x_window, atom, atom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints),
		5);
}

void XWindow::show()
{
	XMapRaised(_display.use_display(), _x_window);
	XFlush(_display.use_display());
}

void XWindow::hide()
{
	XUnmapWindow(_display.use_display(), _x_window);
	XFlush(_display.use_display());
}

void XWindow::sync_views()
{
	::Display* const dpy = _display.use_display();
	for (ViewImpl* view_ptr : _window.get_subviews())
	{
		if (_view_map.count(view_ptr) != 0)
		{
			continue;
		}
		const zgeo::Point origin = view_ptr->get_origin();
		const zgeo::Size size = view_ptr->get_frame_size();
		const ::Window child = XCreateSimpleWindow(
			dpy, _x_window, int(origin._x), int(origin._y), std::max(1u, unsigned(size._width)),
			std::max(1u, unsigned(size._height)), 0, 0, 0);
		// Input goes to the top window, which knows which view is under the
		// pointer and which one holds the mouse.
		XSelectInput(dpy, child, ExposureMask);
		XMapWindow(dpy, child);
		_view_map[view_ptr] = child;
		_display.add_client(child, *this);
	}
	XFlush(dpy);
}

::Window XWindow::get_view_window(ViewImpl const& view) const
{
	const auto it = _view_map.find(&view);
	return (it == _view_map.end()) ? 0 : it->second;
}

// Each view shows in its own child window, which covers the top window
// there: the rectangle goes to the views it touches, the rest to the top.
void XWindow::present(zgeo::Rect const& global_rect)
{
	const zgeo::Rect content = _window.get_content_rect();
	put_image(_x_window, content, global_rect);
	for (auto const& [view_ptr, child] : _view_map)
	{
		const zgeo::Point origin = view_ptr->get_origin();
		const zgeo::Rect view_rect(
			zgeo::Point(content._origin._x + origin._x, content._origin._y + origin._y), view_ptr->get_frame_size());
		put_image(child, view_rect, global_rect);
	}
	XFlush(_display.use_display());
}

void XWindow::put_image(::Window target, zgeo::Rect const& target_rect, zgeo::Rect const& global_rect)
{
	const zgeo::Rect rect = global_rect & target_rect;
	const int width = int(rect._size._width);
	const int height = int(rect._size._height);
	if (width <= 0 || height <= 0)
	{
		return;
	}
	::Display* const dpy = _display.use_display();
	HeadlessDisplay const& fb = HeadlessDisplay::use_instance();
	// 32-bit TrueColor pixels as 0x00RRGGBB: the X server's default visual
	// at depth 24.
	auto* data_ptr = static_cast<uint32_t*>(std::malloc(size_t(width) * size_t(height) * 4));
	if (data_ptr == nullptr)
	{
		return;
	}
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
		{
			data_ptr[y * width + x] = fb.get_pixel(int(rect._origin._x) + x, int(rect._origin._y) + y);
		}
	}
	XImage* image_ptr = XCreateImage(
		dpy, DefaultVisual(dpy, DefaultScreen(dpy)), unsigned(DefaultDepth(dpy, DefaultScreen(dpy))), ZPixmap, 0,
		reinterpret_cast<char*>(data_ptr), unsigned(width), unsigned(height), 32, 0);
	if (image_ptr == nullptr)
	{
		std::free(data_ptr);
		return;
	}
	XPutImage(
		dpy, target, DefaultGC(dpy, DefaultScreen(dpy)), image_ptr, 0, 0,
		int(rect._origin._x - target_rect._origin._x), int(rect._origin._y - target_rect._origin._y), unsigned(width),
		unsigned(height));
	// Frees the pixels too.
	XDestroyImage(image_ptr);
}

void XWindow::handle_x_event(XEvent& event)
{
	switch (event.type)
	{
	case ClientMessage:
		if (Atom(event.xclient.data.l[0]) == _wm_delete)
		{
			NativeEvent native(NativeEvent::Class_WINDOW, NativeEvent::Kind_WINDOW_CLOSE);
			dispatch(native);
		}
		return;
	case FocusIn:
	case FocusOut:
	{
		const bool in_flag = (event.type == FocusIn);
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
	if (event.xany.window != _x_window)
	{
		return;
	}
	std::vector<NativeEvent> native_arr;
	_translator.translate(event, native_arr);
	for (NativeEvent& native : native_arr)
	{
		dispatch(native);
	}
}

void XWindow::dispatch(NativeEvent& native)
{
	if (native._class == NativeEvent::Class_MOUSE && native._window_location_flag)
	{
		const zgeo::Point origin = _window.get_origin();
		native._global_location_flag = true;
		native._global_location = zgeo::Point(origin._x + native._window_location._x, origin._y + native._window_location._y);
		HeadlessDisplay::use_instance().set_mouse_location(native._global_location);
	}
	_window.dispatch(native);
}

}  // namespace brn::zwin
