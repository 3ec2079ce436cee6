/*
 * Plays scripted input steps on the active window and saves pictures of it. Pointer and key steps
 * become XTest fakes, after which settle waits for the server and hands the resulting events to
 * their clients before inject returns. Menu steps go straight to the menu bar, and a close step is
 * a client message sent to the window. Apart from menu steps, both inject and snapshot need an
 * active window that has an X window on an open desktop, and give -1 otherwise.
 */
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/MenuBarImpl.h"
#include "brn/zwin/headless/WindowImpl.h"
// Xlib defines None and other plain names: it comes after our headers.
#include "brn/zwin/x11/XDesktop.h"
#include "brn/zwin/x11/XInputInjector.h"
#include "brn/zwin/x11/XWindow.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <vector>

namespace brn::zwin
{

XInputInjector::XInputInjector(XDesktop& desktop)
:	_desktop(desktop)
{
}

bool XInputInjector::is_available() const
{
	int ev_base = 0;
	int err_base = 0;
	int major = 0;
	int minor = 0;
	// The open test must come first, since the query needs a connection. The call demands the four
	// output variables, but only its result counts here.
	return _desktop.is_open()
		&& XTestQueryExtension(_desktop.use_display().use_display(), &ev_base, &err_base, &major, &minor);
}

int XInputInjector::inject(InputScript::Step const& step)
{
	// Menu items need no X window, so this runs before the window lookup and works with no window
	// active.
	if (step._op == InputScript::Op_MENU)
	{
		return MenuBarImpl::use_instance().run_item(step._text) ? 0 : -1;
	}
	WindowImpl* const window_ptr = HeadlessDisplay::use_instance().get_active_window();
	XWindow* const x_window_ptr = (window_ptr != nullptr) ? _desktop.find_window(*window_ptr) : nullptr;
	if (x_window_ptr == nullptr || ! _desktop.is_open())
	{
		return -1;
	}
	::Display* const dpy = _desktop.use_display().use_display();
	if (step._op == InputScript::Op_CLOSE)
	{
		// What the window manager sends when its close button is pressed.
		XEvent event {};
		// XWindow::handle_x_event recognises the close request by the atom in data.l[0]. Format 32
		// selects the long view of the data. With an empty event mask the server sends the message
		// to the client that created the window, whatever events it selected.
		event.xclient.type = ClientMessage;
		event.xclient.window = x_window_ptr->get_x_window();
		event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
		event.xclient.format = 32;
		event.xclient.data.l [0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
		event.xclient.data.l [1] = CurrentTime;
		XSendEvent(dpy, x_window_ptr->get_x_window(), False, NoEventMask, &event);
		// This path returns without settling: the message is handled when the connection's events
		// are next processed.
		XFlush(dpy);
		return 0;
	}
	int ret = 0;
	switch (step._op)
	{
	case InputScript::Op_MOVE:
	case InputScript::Op_PRESS:
	case InputScript::Op_RELEASE:
	case InputScript::Op_WHEEL:
	{
		int root_x = 0;
		int root_y = 0;
		::Window child = 0;
		// Steps hold window coordinates, while XTest wants root ones: with the window's corner at
		// (100, 50), a step at (10, 20) goes to (110, 70). The motion precedes the button fakes
		// because those act wherever the pointer is.
		XTranslateCoordinates(dpy, x_window_ptr->get_x_window(), _desktop.use_display().get_root(),
		                      step._x, step._y, &root_x, &root_y, &child);
		XTestFakeMotionEvent(dpy, -1, root_x, root_y, CurrentTime);
		if (step._op == InputScript::Op_PRESS || step._op == InputScript::Op_RELEASE)
		{
			XTestFakeButtonEvent(dpy, unsigned(step._value), step._op == InputScript::Op_PRESS, CurrentTime);
		}
		else if (step._op == InputScript::Op_WHEEL)
		{
			// Buttons 4 and 5: one press and release a step.
			const unsigned button = (step._value > 0) ? 4 : 5;
			// A value of -3 gives three press and release pairs of button 5; zero only moves the
			// pointer.
			const int64_t nbr = (step._value > 0) ? step._value : -step._value;
			for (int64_t k = 0; k < nbr; ++k)
			{
				XTestFakeButtonEvent(dpy, button, True, CurrentTime);
				XTestFakeButtonEvent(dpy, button, False, CurrentTime);
			}
		}
		break;
	}
	case InputScript::Op_TYPE:
		// Stops at the first character that fails; those before it have already been typed.
		for (size_t pos = 0; pos < step._text.size() && ret == 0; ++pos)
		{
			// The keyboard types what its map holds: Latin letters, digits
			// and blanks; others are refused.
			const unsigned char c = static_cast<unsigned char>(step._text [pos]);
			const bool upper_flag = (c >= 'A' && c <= 'Z');
			// Keysyms of ASCII characters equal their codes, so a capital is played as shift plus
			// its small letter: 'Q' becomes shift down, q down, q up, shift up.
			const unsigned long sym = upper_flag ? (c - 'A' + 'a') : c;
			ret = (c < 0x80) ? 0 : -1;
			ret = (ret == 0 && upper_flag) ? fake_modifiers(InputScript::MOD_SHIFT, true) : ret;
			ret = (ret == 0) ? fake_key(sym, true) : ret;
			ret = (ret == 0) ? fake_key(sym, false) : ret;
			if (upper_flag)
			{
				// Shift is let go even when the key failed, or it would stay down on the server.
				// The result is dropped so that ret keeps the first failure.
				fake_modifiers(InputScript::MOD_SHIFT, false);
			}
		}
		break;
	case InputScript::Op_KEY:
		ret = fake_modifiers(step._modifiers, true);
		ret = (ret == 0) ? fake_key((unsigned long)(step._value), true) : ret;
		ret = (ret == 0) ? fake_key((unsigned long)(step._value), false) : ret;
		// Runs after a failure too, for the same reason as shift above.
		fake_modifiers(step._modifiers, false);
		break;
	default:
		ret = -1;
		break;
	}
	// Failed steps settle as well, so fakes sent before the failure are handled now and do not
	// spill into the next step.
	settle();
	return ret;
}

int XInputInjector::fake_key(unsigned long keysym, bool press_flag)
{
	::Display* const dpy = _desktop.use_display().use_display();
	// Zero means that no key of the current keyboard map carries the keysym.
	const KeyCode code = XKeysymToKeycode(dpy, KeySym(keysym));
	if (code == 0)
	{
		return -1;
	}
	XTestFakeKeyEvent(dpy, code, press_flag, CurrentTime);
	return 0;
}

int XInputInjector::fake_modifiers(uint32_t modifiers, bool press_flag)
{
	static const struct { uint32_t mask; unsigned long keysym; } mod_arr [] = {
		{ InputScript::MOD_CTRL, XK_Control_L },
		{ InputScript::MOD_SHIFT, XK_Shift_L },
		{ InputScript::MOD_ALT, XK_Alt_L },
	};
	int ret = 0;
	for (auto const& mod : mod_arr)
	{
		// A missing key does not stop the loop: the remaining modifiers are still pressed or, more
		// importantly, released.
		if ((modifiers & mod.mask) != 0 && fake_key(mod.keysym, press_flag) != 0)
		{
			ret = -1;
		}
	}
	return ret;
}

void XInputInjector::settle()
{
	// The server answers the sync after it queued the events the fakes made.
	XSync(_desktop.use_display().use_display(), False);
	// The sync was told to keep the queue (False), so the events are still there to hand out.
	_desktop.use_display().process_pending();
}

int XInputInjector::snapshot(std::string const& path)
{
	WindowImpl* const window_ptr = HeadlessDisplay::use_instance().get_active_window();
	XWindow* const x_window_ptr = (window_ptr != nullptr) ? _desktop.find_window(*window_ptr) : nullptr;
	if (x_window_ptr == nullptr || ! _desktop.is_open())
	{
		return -1;
	}
	_desktop.process_presents();
	::Display* const dpy = _desktop.use_display().use_display();
	XSync(dpy, False);
	XWindowAttributes attr {};
	if (! XGetWindowAttributes(dpy, x_window_ptr->get_x_window(), &attr) || attr.width <= 0 || attr.height <= 0)
	{
		return -1;
	}
	// The image includes the visible child windows, which is where the views' frames are. The read
	// fails when the window is not viewable, for example while unmapped.
	XImage* const image_ptr = XGetImage(dpy, x_window_ptr->get_x_window(), 0, 0, unsigned(attr.width),
	                                    unsigned(attr.height), AllPlanes, ZPixmap);
	if (image_ptr == nullptr)
	{
		return -1;
	}
	std::vector<uint8_t> rgba(size_t(attr.width) * size_t(attr.height) * 4);
	for (int y = 0; y < attr.height; ++y)
	{
		for (int x = 0; x < attr.width; ++x)
		{
			const unsigned long p = XGetPixel(image_ptr, x, y);
			uint8_t* const dst = &rgba [(size_t(y) * size_t(attr.width) + size_t(x)) * 4];
			// Each mask picks a channel and its count of trailing zeros brings it down to bit 0:
			// with masks 0xFF0000, 0xFF00 and 0xFF, pixel 0x123456 gives 0x12, 0x34, 0x56. The
			// extra bit 63 keeps the count defined for an empty mask.
			dst [0] = uint8_t((p & image_ptr->red_mask) >> __builtin_ctzl(image_ptr->red_mask | 1ul << 63));
			dst [1] = uint8_t((p & image_ptr->green_mask) >> __builtin_ctzl(image_ptr->green_mask | 1ul << 63));
			dst [2] = uint8_t((p & image_ptr->blue_mask) >> __builtin_ctzl(image_ptr->blue_mask | 1ul << 63));
			dst [3] = 255;
		}
	}
	XDestroyImage(image_ptr);
	return HeadlessDisplay::write_rgba_png(path, attr.width, attr.height, rgba);
}

}  // namespace brn::zwin
