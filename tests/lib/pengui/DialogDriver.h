#pragma once

// Plays a user at the project's own dialog window on an X server: finds the
// window by its title, clicks at places of its layout and types keys,
// through XTest on a connection of its own (any thread).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <string>
#include <thread>

namespace pengui_test
{

class DialogDriver
{
public:
	DialogDriver() : _d(XOpenDisplay(nullptr)) {}
	~DialogDriver()
	{
		if (_d != nullptr)
		{
			XCloseDisplay(_d);
		}
	}
	DialogDriver(DialogDriver const&) = delete;
	DialogDriver& operator=(DialogDriver const&) = delete;

	bool is_connected() const { return _d != nullptr; }

	// Windows come and go while the driver lists them and reads their names:
	// one gone in between is no error, where Xlib's own handler would end
	// the process. Before any dialog runs, so that the dialogs' own handler
	// passes the errors of other connections on to this one.
	static void tolerate_gone_windows()
	{
		if (_prev_handler == nullptr)
		{
			_prev_handler = XSetErrorHandler(&handle_error);
		}
	}

	// The row height of the dialog drawn with the server's "fixed" font.
	int get_fixed_row_h(int pad) const
	{
		XFontStruct* const f = XLoadQueryFont(_d, "fixed");
		const int h = (f != nullptr) ? f->ascent + f->descent + pad : 18;
		if (f != nullptr)
		{
			XFreeFont(_d, f);
		}
		return h;
	}

	// Waits until a mapped top-level window with that title shows (10 s at
	// most); false when none came.
	bool wait_for(std::string const& title)
	{
		for (int i = 0; i < 500; ++i)
		{
			_win = find(title);
			if (_win != 0)
			{
				pause(150);
				return true;
			}
			pause(20);
		}
		return false;
	}

	// Whether a mapped top-level window with that title shows now.
	bool is_shown(std::string const& title) { return find(title) != 0; }

	// Whether the window found last has gone.
	bool wait_gone(std::string const& title)
	{
		for (int i = 0; i < 500; ++i)
		{
			if (find(title) == 0)
			{
				return true;
			}
			pause(20);
		}
		return false;
	}

	void click(int x, int y, int nbr = 1)
	{
		int rx = 0;
		int ry = 0;
		::Window child = 0;
		XTranslateCoordinates(_d, _win, DefaultRootWindow(_d), x, y, &rx, &ry, &child);
		XTestFakeMotionEvent(_d, DefaultScreen(_d), rx, ry, CurrentTime);
		for (int i = 0; i < nbr; ++i)
		{
			XTestFakeButtonEvent(_d, 1, True, CurrentTime);
			XTestFakeButtonEvent(_d, 1, False, CurrentTime);
		}
		XSync(_d, False);
		pause(60);
	}

	void key(KeySym sym)
	{
		const KeyCode code = XKeysymToKeycode(_d, sym);
		XTestFakeKeyEvent(_d, code, True, CurrentTime);
		XTestFakeKeyEvent(_d, code, False, CurrentTime);
		XSync(_d, False);
		pause(30);
	}

	// The key with Control held, as Control+A.
	void key_with_control(KeySym sym)
	{
		const KeyCode ctrl = XKeysymToKeycode(_d, XK_Control_L);
		XTestFakeKeyEvent(_d, ctrl, True, CurrentTime);
		key(sym);
		XTestFakeKeyEvent(_d, ctrl, False, CurrentTime);
		XSync(_d, False);
		pause(30);
	}

	// Lower-case letters, digits, ' ' and '.'.
	void type(std::string const& text)
	{
		for (char c : text)
		{
			key((c == '.') ? XK_period : KeySym(c));
		}
	}

	// Pixels of that colour (0xRRGGBB) in a zone of the window.
	int count_pixels(int x, int y, int w, int h, unsigned long rgb)
	{
		XImage* const img = XGetImage(_d, _win, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
		if (img == nullptr)
		{
			return -1;
		}
		int nbr = 0;
		for (int j = 0; j < h; ++j)
		{
			for (int i = 0; i < w; ++i)
			{
				nbr += ((XGetPixel(img, i, j) & 0xFFFFFF) == rgb) ? 1 : 0;
			}
		}
		XDestroyImage(img);
		return nbr;
	}

	static void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

	// The window found last, on the screen: left, top, right, bottom.
	void get_rect(int& l, int& t, int& r, int& b) const
	{
		XWindowAttributes attr {};
		XGetWindowAttributes(_d, _win, &attr);
		l = attr.x;
		t = attr.y;
		r = attr.x + attr.width;
		b = attr.y + attr.height;
	}

	// The window that the one found last is transient for; 0 for none.
	::Window get_transient_for() const
	{
		::Window owner = 0;
		return (XGetTransientForHint(_d, _win, &owner) != 0) ? owner : 0;
	}

private:
	::Window find(std::string const& title)
	{
		::Window root_ret = 0;
		::Window parent_ret = 0;
		::Window* child_arr = nullptr;
		unsigned nbr = 0;
		::Window found = 0;
		XSync(_d, False);
		if (XQueryTree(_d, DefaultRootWindow(_d), &root_ret, &parent_ret, &child_arr, &nbr) == 0)
		{
			return 0;
		}
		for (unsigned i = 0; i < nbr && found == 0; ++i)
		{
			char* name_ptr = nullptr;
			XWindowAttributes attr {};
			if (XFetchName(_d, child_arr[i], &name_ptr) != 0 && name_ptr != nullptr)
			{
				if (title == name_ptr && XGetWindowAttributes(_d, child_arr[i], &attr) != 0
				    && attr.map_state == IsViewable)
				{
					found = child_arr[i];
				}
				XFree(name_ptr);
			}
		}
		if (child_arr != nullptr)
		{
			XFree(child_arr);
		}
		return found;
	}

	static int handle_error(Display* d, XErrorEvent* error_ptr)
	{
		if (error_ptr->error_code == BadWindow || error_ptr->error_code == BadDrawable)
		{
			return 0;
		}
		return (_prev_handler != nullptr) ? _prev_handler(d, error_ptr) : 0;
	}

	static inline XErrorHandler _prev_handler = nullptr;

	Display* _d;
	::Window _win = 0;
};

}  // namespace pengui_test
