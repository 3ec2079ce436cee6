#include "pengui/x11/WindowImpl.h"

#include "brn/txt/utf8/Codec8.h"
#include "brn/zlog/LogMsg.h"
#include "pengui/FontFactory.h"
#include "pengui/FontInterface.h"
#include "pengui/x11/ErrorTrap.h"
#include "pengui/x11/PixelBuffer.h"
#include "pengui/x11/PopupWindow.h"
#include "sys/ModalPump.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

namespace pengui::x11
{

namespace
{

// Returning keeps the host alive; the connection is dead from now on.
void handle_io_error_exit(::Display* /*display_ptr*/, void* user_ptr)
{
	static_cast<WindowImpl*>(user_ptr)->connection_lost();
}

long const event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask
	| KeyPressMask | StructureNotifyMask;

// The keyboard's Latin-1 (its code points) into the UTF-8 the text entry
// takes; control characters are the keys' business.
std::string latin1_to_utf8(char const* txt_ptr, int len)
{
	std::string utf8;
	for (int i = 0; i < len; ++i)
	{
		unsigned char const c = static_cast<unsigned char>(txt_ptr[i]);
		std::string seq;
		if (c >= 0x20 && c != 0x7F && brn::txt::utf8::Codec8::encode_char(seq, long(c)) == 0)
		{
			utf8 += seq;
		}
	}
	return utf8;
}

bool is_input(int type)
{
	return type == ButtonPress || type == ButtonRelease || type == MotionNotify || type == KeyPress;
}

Bool is_display_event(::Display* /*display_ptr*/, XEvent* event_ptr, XPointer /*arg*/)
{
	return is_input(event_ptr->type) ? False : True;
}

}  // namespace

// Main thread only, as every call of the window.
std::vector<WindowImpl*> WindowImpl::_open_arr;
WindowImpl* WindowImpl::_input_ptr = nullptr;
unsigned WindowImpl::_nbr_closed = 0;
bool WindowImpl::_pumping_flag = false;

WindowImpl::WindowImpl(Coord2D const& size)
:	Window(size, std::make_unique<CursorServiceImpl>())
	// The window owns the service and made it above.
,	_cursor(static_cast<CursorServiceImpl&>(Window::use_cursor_service()))
{
	_editor.set_window(*this);
	set_text_line_editor(&_editor);
	_menu.set_window(*this);
	_menu.set_chooser([this] (PopupMenu const& menu, Coord2D const& pos) { return run_popup(menu, pos); });
	set_menu(&_menu);
	sys::ModalPump::set_hook(&WindowImpl::pump_windows);
}

unsigned WindowImpl::pump_windows()
{
	unsigned nbr_gone = _nbr_closed;
	// A dialog opened by a timer fired here waits without pumping again.
	if (!_pumping_flag)
	{
		_pumping_flag = true;
		std::vector<WindowImpl*> const win_arr = _open_arr;
		for (WindowImpl* win_ptr : win_arr)
		{
			if (std::find(_open_arr.begin(), _open_arr.end(), win_ptr) != _open_arr.end() && win_ptr->is_open())
			{
				win_ptr->idle();
			}
		}
		_pumping_flag = false;
		nbr_gone = _nbr_closed;
	}
	for (WindowImpl const* win_ptr : _open_arr)
	{
		nbr_gone += win_ptr->is_open() ? 0 : 1;
	}
	return nbr_gone;
}

WindowImpl::~WindowImpl()
{
	if (_display_ptr != nullptr)
	{
		do_close();
	}
	set_menu(nullptr);
	set_text_line_editor(nullptr);
}

bool WindowImpl::is_open() const
{
	return _display_ptr != nullptr && !_broken_flag && !_lost_flag;
}

int WindowImpl::do_open(void* parent_ptr)
{
	if (_display_ptr != nullptr)
	{
		do_close();
	}
	// Linux hosts hand the parent's window id in the pointer.
	unsigned long const parent = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(parent_ptr));
	if (parent == 0)
	{
		return -1;
	}
	_display_ptr = XOpenDisplay(nullptr);
	if (_display_ptr == nullptr)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "The editor cannot connect to the X display.");
		return -1;
	}
	ErrorTrap::add_display(_display_ptr);
	XSetIOErrorExitHandler(_display_ptr, &handle_io_error_exit, this);
	_broken_flag = false;
	_lost_flag = false;
	if (create_view(parent) != 0)
	{
		do_close();
		return -1;
	}
	load_font_rsc();
	resize();
	_open_arr.push_back(this);
	return 0;
}

void WindowImpl::load_font_rsc()
{
	if (_font_ptr != nullptr || _font_rsc.empty())
	{
		return;
	}
	try
	{
		_own_font_ptr.reset(FontFactory::get_instance().create(_font_rsc.c_str()));
		_font_ptr = _own_font_ptr.get();
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "The editor's menus and text entry have no font: %1%", e.what());
	}
}

int WindowImpl::create_view(unsigned long parent)
{
	XWindowAttributes parent_attr {};
	if (XGetWindowAttributes(_display_ptr, parent, &parent_attr) == 0
	    || ErrorTrap::get_nbr_errors(_display_ptr) > 0 || _lost_flag)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "The host's window %1% cannot hold the editor.", parent);
		return -1;
	}
	// The editor's own size: a host may size its window only after the
	// open, from the rectangle it asks for then.
	Coord2D const size(std::max(get_size().x, 1), std::max(get_size().y, 1));
	XSetWindowAttributes attr {};
	attr.event_mask = event_mask;
	// No background: what shows is always drawn by the toolkit.
	attr.background_pixmap = None;
	_x_win = XCreateWindow(_display_ptr, parent, 0, 0, unsigned(size.x), unsigned(size.y), 0,
	                       parent_attr.depth, InputOutput, parent_attr.visual, CWEventMask | CWBackPixmap,
	                       &attr);
	_gc_ptr = XCreateGC(_display_ptr, _x_win, 0, nullptr);
	if (_screen.create(_display_ptr, parent_attr.visual, parent_attr.depth, size) != 0)
	{
		return -1;
	}
	_cursor.set_target(_display_ptr, _x_win);
	XMapWindow(_display_ptr, _x_win);
	XSync(_display_ptr, False);
	return (ErrorTrap::get_nbr_errors(_display_ptr) > 0 || _lost_flag) ? -1 : 0;
}

// Requests made after the host destroyed its window fail harmlessly: the
// trap catches their errors. A lost connection takes no more requests
// than those that free what the client side holds.
void WindowImpl::release_view()
{
	_cursor.set_target(nullptr, 0);
	if (_gc_ptr != nullptr)
	{
		XFreeGC(_display_ptr, _gc_ptr);
	}
	if (!_lost_flag)
	{
		if (_x_win != 0 && !_broken_flag)
		{
			XDestroyWindow(_display_ptr, _x_win);
		}
		XSync(_display_ptr, False);
	}
	_gc_ptr = nullptr;
	_x_win = 0;
	_screen.destroy();
}

int WindowImpl::do_close()
{
	if (_editor.is_running())
	{
		_editor.opt_cancel_editing();
	}
	auto const it = std::find(_open_arr.begin(), _open_arr.end(), this);
	if (it != _open_arr.end())
	{
		_open_arr.erase(it);
		++_nbr_closed;
	}
	if (_input_ptr == this)
	{
		_input_ptr = nullptr;
	}
	if (_display_ptr != nullptr)
	{
		release_view();
		ErrorTrap::remove_display(_display_ptr);
		XCloseDisplay(_display_ptr);
		_display_ptr = nullptr;
	}
	_pending_arr.clear();
	_broken_flag = false;
	_lost_flag = false;
	_read_request = 0;
	_flushed_request = 0;
	return 0;
}

void WindowImpl::do_invalidate(Rect const& zone)
{
	if (!is_open())
	{
		return;
	}
	Coord2D const& size = _screen.get_size();
	Rect const clipped(std::max(zone.left, 0), std::max(zone.top, 0),
	                   std::min(zone.right, size.x), std::min(zone.bottom, size.y));
	if (clipped.left < clipped.right && clipped.top < clipped.bottom)
	{
		_pending_arr.push_back(clipped);
	}
}

void WindowImpl::do_blit(AlphaRGB const* pix_ptr, int stride, Coord2D const& pos, Coord2D const& size)
{
	if (is_open())
	{
		_screen.blit(pix_ptr, stride, pos, size, _x_win, _gc_ptr);
	}
}

int WindowImpl::do_process_events(int max_nbr)
{
	int nbr = 0;
	if (is_open() && may_have_events())
	{
		while (nbr < max_nbr && is_open() && XPending(_display_ptr) > 0)
		{
			XEvent event;
			XNextEvent(_display_ptr, &event);
			handle_event(event);
			++nbr;
		}
		note_read();
	}
	check_errors();
	if (is_open())
	{
		// Warps and cursor changes made by the handlers go out now.
		flush();
	}
	return nbr;
}

// An idle call with nothing to read makes one system call: the connection
// is asked whether it holds data. Replies read since the last look (the
// sequence the server has processed moved on) may have brought events
// along into the library's buffers, where the connection no longer shows
// them.
bool WindowImpl::may_have_events() const
{
	if (XEventsQueued(_display_ptr, QueuedAlready) > 0
	    || LastKnownRequestProcessed(_display_ptr) != _read_request)
	{
		return true;
	}
	pollfd fd { ConnectionNumber(_display_ptr), POLLIN, 0 };
	return ::poll(&fd, 1, 0) != 0;
}

void WindowImpl::note_read()
{
	if (is_open())
	{
		_read_request = LastKnownRequestProcessed(_display_ptr);
		_flushed_request = NextRequest(_display_ptr);
	}
}

// Nothing made since the last flush: no flush, which would also read.
void WindowImpl::flush()
{
	if (NextRequest(_display_ptr) != _flushed_request)
	{
		XFlush(_display_ptr);
		note_read();
	}
}

int WindowImpl::do_process_display_events(int max_nbr)
{
	int nbr = 0;
	XEvent event;
	while (nbr < max_nbr && is_open() && XCheckIfEvent(_display_ptr, &event, &is_display_event, nullptr) == True)
	{
		handle_event(event);
		++nbr;
	}
	check_errors();
	return nbr;
}

void WindowImpl::do_redraw_pending()
{
	if (!is_open())
	{
		_pending_arr.clear();
		return;
	}
	// Zones invalidated while drawing wait for the next call.
	std::vector<Rect> const zone_arr = std::move(_pending_arr);
	_pending_arr.clear();
	unsigned long const first_request = NextRequest(_display_ptr);
	for (Rect const& zone : zone_arr)
	{
		draw_rect(zone);
	}
	draw_text_field();
	// The host may read its window back right after the idle call: the
	// images must have reached the server, not just left this process. A
	// call that drew nothing makes no round trip.
	if (NextRequest(_display_ptr) != first_request)
	{
		XSync(_display_ptr, False);
		_flushed_request = NextRequest(_display_ptr);
	}
	check_errors();
}

// The field is drawn over whatever lies below it at every idle call while
// an edit runs; when the edit ends, the controls below draw themselves again.
void WindowImpl::draw_text_field()
{
	bool const shown_flag = _editor.is_on_screen();
	if (!shown_flag)
	{
		if (_field_shown_flag)
		{
			_field_shown_flag = false;
			do_invalidate(_field_zone);
		}
		return;
	}
	Rect const& zone = _editor.get_zone();
	Coord2D const size(zone.right - zone.left, zone.bottom - zone.top);
	if (size.x <= 0 || size.y <= 0 || size.x > 4096 || size.y > 4096)
	{
		return;
	}
	if (!_field_shown_flag)
	{
		// Keys come to the window that has the focus.
		XSetInputFocus(_display_ptr, _x_win, RevertToParent, CurrentTime);
	}
	_field_shown_flag = true;
	_field_zone = zone;
	PixelBuffer buf(size);
	AlphaRGB const white { 255, 255, 255, 255 };
	AlphaRGB const frame { 90, 90, 90, 255 };
	AlphaRGB const sel { 230, 200, 150, 255 };
	buf.fill(Rect(0, 0, size.x, size.y), frame);
	buf.fill(Rect(1, 1, size.x - 1, size.y - 1), white);
	std::string const& text = _editor.get_field_text();
	int const x0 = 3;
	int const sel_l = x0 + PixelBuffer::text_width(_font_ptr, text.substr(0, _editor.get_sel_start()));
	int const sel_r = x0 + PixelBuffer::text_width(_font_ptr, text.substr(0, _editor.get_sel_end()));
	// A selection is shaded; an empty one shows the caret.
	buf.fill(Rect(sel_l, 2, std::max(sel_r, sel_l + 1), size.y - 2), (sel_r > sel_l) ? sel : frame);
	int const text_top = (_font_ptr != nullptr) ? std::max((size.y - _font_ptr->get_char_height()) / 2, 0) : 0;
	buf.print(_font_ptr, Rect(x0, text_top, size.x - 2, size.y), text, 0x000000);
	_screen.blit(buf.get_data_ptr(), size.x, Coord2D(zone.left, zone.top), size, _x_win, _gc_ptr);
}

int WindowImpl::run_popup(PopupMenu const& menu, Coord2D const& pos)
{
	if (!is_open())
	{
		return 0;
	}
	PopupWindow popup(_display_ptr, _x_win, _font_ptr, [this] { return _display_ptr != nullptr && !_lost_flag; });
	int const tag = popup.choose(menu, pos, _menu.use_anchor());
	check_errors();
	return tag;
}

bool WindowImpl::get_dialog_owner(Rect& zone, unsigned long& top_level)
{
	WindowImpl const* const win_ptr = (_input_ptr != nullptr) ? _input_ptr
		: !_open_arr.empty() ? _open_arr.back() : nullptr;
	return win_ptr != nullptr && win_ptr->find_owner(zone, top_level);
}

// The top-level window is the highest ancestor that a window manager
// manages (it carries WM_STATE), else the ancestor just below the root.
bool WindowImpl::find_owner(Rect& zone, unsigned long& top_level) const
{
	if (!is_open())
	{
		return false;
	}
	::Window const root = DefaultRootWindow(_display_ptr);
	Coord2D pos;
	::Window child = 0;
	XTranslateCoordinates(_display_ptr, _x_win, root, 0, 0, &pos.x, &pos.y, &child);
	Coord2D const& size = _screen.get_size();
	zone = Rect(pos.x, pos.y, pos.x + size.x, pos.y + size.y);
	Atom const wm_state = XInternAtom(_display_ptr, "WM_STATE", True);
	top_level = 0;
	::Window below_root = _x_win;
	for (::Window w = _x_win; w != 0 && w != root; )
	{
		::Window root_ret = 0;
		::Window parent = 0;
		::Window* child_arr = nullptr;
		unsigned nbr = 0;
		if (XQueryTree(_display_ptr, w, &root_ret, &parent, &child_arr, &nbr) == 0)
		{
			break;
		}
		if (child_arr != nullptr)
		{
			XFree(child_arr);
		}
		if (w != _x_win && wm_state != None)
		{
			Atom type = None;
			int format = 0;
			unsigned long nbr_items = 0;
			unsigned long after = 0;
			unsigned char* data_ptr = nullptr;
			if (XGetWindowProperty(_display_ptr, w, wm_state, 0, 0, False, AnyPropertyType, &type, &format,
			                       &nbr_items, &after, &data_ptr) == Success && type != None)
			{
				top_level = w;
			}
			if (data_ptr != nullptr)
			{
				XFree(data_ptr);
			}
		}
		below_root = w;
		w = parent;
	}
	if (top_level == 0)
	{
		top_level = below_root;
	}
	return ErrorTrap::get_nbr_errors(_display_ptr) == 0;
}

void WindowImpl::check_errors()
{
	if (_display_ptr != nullptr && !_broken_flag && ErrorTrap::get_nbr_errors(_display_ptr) > 0)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "The editor's X window is gone: it counts as closed.");
		_broken_flag = true;
	}
}

void WindowImpl::handle_event(XEvent& event)
{
	// Keys remapped meanwhile (a layout switch) read as they now are.
	if (event.type == MappingNotify)
	{
		XRefreshKeyboardMapping(&event.xmapping);
		return;
	}
	if (event.xany.window != _x_win)
	{
		return;
	}
	// The editor takes no input while a dialog of the system layer shows.
	if (is_modal() && is_input(event.type))
	{
		return;
	}
	if (event.type == ButtonPress || event.type == KeyPress)
	{
		_input_ptr = this;
	}
	EventTranslator::PointerEvent ptr_event;
	switch (event.type)
	{
	case Expose:
		do_invalidate(Rect(event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
		                   event.xexpose.y + event.xexpose.height));
		break;
	case ButtonPress:
	case ButtonRelease:
		ptr_event._type = (event.type == ButtonPress) ? EventTranslator::Type_PRESS : EventTranslator::Type_RELEASE;
		ptr_event._button = int(event.xbutton.button);
		ptr_event._pos = Coord2D(event.xbutton.x, event.xbutton.y);
		ptr_event._state = event.xbutton.state;
		_translator.translate(ptr_event);
		break;
	case MotionNotify:
		ptr_event._pos = Coord2D(event.xmotion.x, event.xmotion.y);
		ptr_event._state = event.xmotion.state;
		_translator.translate(ptr_event);
		break;
	case KeyPress:
		handle_key(event);
		break;
	case DestroyNotify:
		// The host destroyed its window and ours with it.
		_broken_flag = true;
		break;
	default:
		break;
	}
}

// Keys go to the in-place text entry while it shows.
void WindowImpl::handle_key(XEvent& event)
{
	if (!_editor.is_on_screen())
	{
		return;
	}
	char buf[32] = {};
	KeySym sym = NoSymbol;
	int const len = XLookupString(&event.xkey, buf, int(sizeof(buf)), &sym, nullptr);
	if ((event.xkey.state & ControlMask) != 0 && (sym == XK_a || sym == XK_A))
	{
		_editor.select_all();
		return;
	}
	if (!_editor.key_down(unsigned(sym)))
	{
		std::string const utf8 = latin1_to_utf8(buf, len);
		if (!utf8.empty())
		{
			_editor.type_chars(utf8);
		}
	}
}

}  // namespace pengui::x11
