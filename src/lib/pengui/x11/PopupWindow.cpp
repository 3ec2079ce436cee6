#include "pengui/x11/PopupWindow.h"

#include "pengui/FontInterface.h"
#include "pengui/x11/PixelBuffer.h"
#include "pengui/x11/RenderingBufferImpl.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>

namespace pengui::x11
{

namespace
{

AlphaRGB rgb(int r, int g, int b)
{
	return AlphaRGB { std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), 255 };
}

long const menu_event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;

}  // namespace

PopupWindow::PopupWindow(::Display* display_ptr, unsigned long editor_window, FontInterface const* font_ptr,
                         std::function<bool()> alive)
:	_display_ptr(display_ptr)
,	_editor_window(editor_window)
,	_font_ptr(font_ptr)
,	_alive(std::move(alive))
{
}

void PopupWindow::flatten(PopupMenu const& menu, int depth)
{
	std::string const indent(std::size_t(depth) * 2, ' ');
	for (PopupMenu::Entry const& e : menu.use_entries())
	{
		Row row;
		row.title = indent + e.title;
		row.separator_flag = (e.kind == PopupMenu::Kind_SEPARATOR);
		row.enabled_flag = (e.kind == PopupMenu::Kind_ITEM) && e.enabled_flag;
		row.checked_flag = e.checked_flag;
		row.tag = e.tag;
		_row_arr.push_back(row);
		if (e.kind == PopupMenu::Kind_SUBMENU && e.sub_ptr != nullptr)
		{
			flatten(*e.sub_ptr, depth + 1);
		}
	}
}

void PopupWindow::lay_out()
{
	int const row_h = (_font_ptr != nullptr) ? _font_ptr->get_char_height() + ROW_PAD : ROW_HEIGHT_NO_FONT;
	int y = 2;
	int width = MIN_WIDTH;
	for (Row& row : _row_arr)
	{
		row.top = y;
		y += row.separator_flag ? SEPARATOR_HEIGHT : row_h;
		row.bottom = y;
		width = std::max(width, PixelBuffer::text_width(_font_ptr, row.title) + 2 * TEXT_MARGIN);
	}
	_size = Coord2D(width, y + 2);
}

int PopupWindow::row_at(Coord2D const& pos) const
{
	if (pos.x < 0 || pos.x >= _size.x)
	{
		return -1;
	}
	for (std::size_t i = 0; i < _row_arr.size(); ++i)
	{
		if (pos.y >= _row_arr[i].top && pos.y < _row_arr[i].bottom)
		{
			return int(i);
		}
	}
	return -1;
}

int PopupWindow::next_enabled(int dir) const
{
	int const nbr = int(_row_arr.size());
	int i = _highlight;
	for (int step = 0; step < nbr; ++step)
	{
		i = (i < 0 && dir < 0) ? nbr - 1 : (i + dir + nbr) % nbr;
		if (_row_arr[std::size_t(i)].enabled_flag)
		{
			return i;
		}
	}
	return -1;
}

void PopupWindow::draw(PixelBuffer& buf) const
{
	buf.fill(Rect(0, 0, _size.x, _size.y), rgb(120, 120, 120));
	buf.fill(Rect(1, 1, _size.x - 1, _size.y - 1), rgb(236, 236, 236));
	for (std::size_t i = 0; i < _row_arr.size(); ++i)
	{
		Row const& row = _row_arr[i];
		if (row.separator_flag)
		{
			int const mid = (row.top + row.bottom) / 2;
			buf.fill(Rect(4, mid, _size.x - 4, mid + 1), rgb(180, 180, 180));
			continue;
		}
		bool const lit = (int(i) == _highlight);
		if (lit)
		{
			buf.fill(Rect(1, row.top, _size.x - 1, row.bottom), rgb(60, 110, 200));
		}
		if (row.checked_flag)
		{
			int const mid = (row.top + row.bottom) / 2;
			buf.fill(Rect(5, mid - 2, 10, mid + 3), lit ? rgb(255, 255, 255) : rgb(30, 30, 30));
		}
		long const color = !row.enabled_flag ? 0x8C8C8C : lit ? 0xFFFFFF : 0x1E1E1E;
		buf.print(_font_ptr, Rect(TEXT_MARGIN, row.top + ROW_PAD / 2, _size.x - 4, row.bottom), row.title, color);
	}
}

int PopupWindow::choose(PopupMenu const& menu, Coord2D const& pos)
{
	_row_arr.clear();
	_highlight = -1;
	flatten(menu, 0);
	if (_row_arr.empty() || _display_ptr == nullptr)
	{
		return 0;
	}
	lay_out();
	int const screen = DefaultScreen(_display_ptr);
	::Window const root = RootWindow(_display_ptr, screen);
	int rx = 0;
	int ry = 0;
	::Window child = 0;
	XTranslateCoordinates(_display_ptr, _editor_window, root, pos.x, pos.y, &rx, &ry, &child);
	// Kept on the screen.
	rx = std::max(0, std::min(rx, DisplayWidth(_display_ptr, screen) - _size.x));
	ry = std::max(0, std::min(ry, DisplayHeight(_display_ptr, screen) - _size.y));

	XSetWindowAttributes attr {};
	attr.override_redirect = True;
	attr.event_mask = menu_event_mask;
	attr.background_pixmap = None;
	::Window const win = XCreateWindow(_display_ptr, root, rx, ry, unsigned(_size.x), unsigned(_size.y), 0,
	                                   CopyFromParent, InputOutput, CopyFromParent,
	                                   CWOverrideRedirect | CWEventMask | CWBackPixmap, &attr);
	GC const gc = XCreateGC(_display_ptr, win, 0, nullptr);
	RenderingBufferImpl image;
	image.create(_display_ptr, DefaultVisual(_display_ptr, screen), DefaultDepth(_display_ptr, screen), _size);
	PixelBuffer buf(_size);
	XMapRaised(_display_ptr, win);
	XSync(_display_ptr, False);
	// Another client may hold a grab for a moment: tried again while the menu shows.
	bool pointer_flag = false;
	bool keyboard_flag = false;
	auto grab = [&] {
		pointer_flag = pointer_flag
			|| XGrabPointer(_display_ptr, win, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
			                GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
		keyboard_flag = keyboard_flag
			|| XGrabKeyboard(_display_ptr, win, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
	};
	grab();

	bool armed_flag = false;   // the pointer moved over the menu or pressed in it
	bool done_flag = false;
	int tag = 0;
	bool dirty_flag = true;
	while (!done_flag && _alive())
	{
		XEvent ev;
		if (!XCheckWindowEvent(_display_ptr, win, menu_event_mask, &ev))
		{
			if (dirty_flag)
			{
				draw(buf);
				image.blit(buf.get_data_ptr(), _size.x, Coord2D(), _size, win, gc);
				XFlush(_display_ptr);
				dirty_flag = false;
			}
			if (!pointer_flag || !keyboard_flag)
			{
				grab();
			}
			pollfd pfd { ConnectionNumber(_display_ptr), POLLIN, 0 };
			poll(&pfd, 1, 50);
			continue;
		}
		switch (ev.type)
		{
		case Expose:
			dirty_flag = true;
			break;
		case MotionNotify:
		{
			int const row = row_at(Coord2D(ev.xmotion.x, ev.xmotion.y));
			int const lit = (row >= 0 && _row_arr[std::size_t(row)].enabled_flag) ? row : -1;
			armed_flag = armed_flag || lit >= 0;
			dirty_flag = dirty_flag || lit != _highlight;
			_highlight = lit;
			break;
		}
		case ButtonPress:
			if (row_at(Coord2D(ev.xbutton.x, ev.xbutton.y)) < 0)
			{
				done_flag = true;
			}
			armed_flag = true;
			break;
		case ButtonRelease:
		{
			int const row = row_at(Coord2D(ev.xbutton.x, ev.xbutton.y));
			if (armed_flag && row >= 0 && _row_arr[std::size_t(row)].enabled_flag)
			{
				tag = _row_arr[std::size_t(row)].tag;
				done_flag = true;
			}
			else if (armed_flag && row < 0)
			{
				done_flag = true;
			}
			break;
		}
		case KeyPress:
		{
			KeySym const sym = XLookupKeysym(&ev.xkey, 0);
			if (sym == XK_Escape)
			{
				done_flag = true;
			}
			else if ((sym == XK_Return || sym == XK_KP_Enter) && _highlight >= 0)
			{
				tag = _row_arr[std::size_t(_highlight)].tag;
				done_flag = true;
			}
			else if (sym == XK_Down || sym == XK_Up)
			{
				_highlight = next_enabled((sym == XK_Down) ? 1 : -1);
				dirty_flag = true;
			}
			break;
		}
		default:
			break;
		}
	}
	if (_alive())
	{
		XUngrabKeyboard(_display_ptr, CurrentTime);
		XUngrabPointer(_display_ptr, CurrentTime);
		image.destroy();
		XFreeGC(_display_ptr, gc);
		XDestroyWindow(_display_ptr, win);
		XFlush(_display_ptr);
	}
	return tag;
}

}  // namespace pengui::x11
