/*
 * Holds one Xlib connection and hands its events to the clients registered for their windows. Once
 * attached, the GUI loop calls process_pending, which empties the queue. A lost server can show up
 * inside many Xlib calls, so the exit handler only sets _lost_flag, and process_pending later
 * cleans up and signals the owner. Focus changes of single windows are also gathered here into
 * activation events for the application.
 */
#include "brn/task/RunLoopGui.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/headless/ApplicationImpl.h"
#include "brn/zwin/headless/NativeEvent.h"
// Xlib defines None and other plain names: it comes after our headers.
#include "brn/zwin/x11/XDisplay.h"

#include <X11/XKBlib.h>

#include <poll.h>

namespace brn::zwin
{

XDisplay::~XDisplay()
{
	close();
}

int XDisplay::open(char const* name_0)
{
	close();
	// Xlib keeps these two handlers for the whole process, not per display. Its default error
	// handler would end the program at the first failed request.
	XSetErrorHandler(&XDisplay::handle_error);
	XSetIOErrorHandler(&XDisplay::handle_io_error);
	_display_ptr = XOpenDisplay(name_0);
	if (_display_ptr == nullptr)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Cannot open the X display %1%", (name_0 != nullptr) ? name_0 : "");
		return -1;
	}
	XSetIOErrorExitHandler(_display_ptr, &XDisplay::handle_io_error_exit, this);
	// Held keys then repeat as presses without releases in between.
	XkbSetDetectableAutoRepeat(_display_ptr, True, nullptr);
	_fd = ConnectionNumber(_display_ptr);
	_lost_flag = false;
	return 0;
}

void XDisplay::close()
{
	// Comes first because it needs _fd, and the loop must not watch a descriptor that is about to
	// be closed.
	detach_from_gui_loop();
	if (_display_ptr != nullptr)
	{
		// A lost connection is only freed, not spoken to any more.
		XCloseDisplay(_display_ptr);
		_display_ptr = nullptr;
	}
	_client_map.clear();
	_fd = -1;
}

::Window XDisplay::get_root() const
{
	return DefaultRootWindow(_display_ptr);
}

Atom XDisplay::intern(char const* name_0) const
{
	return XInternAtom(_display_ptr, name_0, False);
}

void XDisplay::attach_to_gui_loop()
{
	if (_display_ptr != nullptr && !_attached_flag)
	{
		util::Delegate handler;
		handler.set<XDisplay, &XDisplay::process_pending>(*this);
		task::RunLoopGui::use_instance().add_native_source(_fd, handler);
		_attached_flag = true;
	}
}

void XDisplay::detach_from_gui_loop()
{
	if (_attached_flag)
	{
		task::RunLoopGui::use_instance().remove_native_source(_fd);
		_attached_flag = false;
	}
}

void XDisplay::process_pending()
{
	// Checked again before each event, as a handler may close the display or run into a lost
	// connection. The queue is drained fully because events that Xlib has already read no longer
	// make the socket readable.
	while (_display_ptr != nullptr && !_lost_flag && XPending(_display_ptr) > 0)
	{
		XEvent event;
		XNextEvent(_display_ptr, &event);
		// Looked up afresh for each event, since handlers may add or remove clients. Events for
		// unknown windows are dropped.
		const auto it = _client_map.find(event.xany.window);
		if (it != _client_map.end())
		{
			it->second->handle_x_event(event);
		}
	}
	if (_lost_flag)
	{
		connection_lost();
	}
}

void XDisplay::drop_pending_input()
{
	if (_display_ptr == nullptr || _lost_flag)
	{
		return;
	}
	// The server answers the sync once every event before it is queued
	// here: all that the user did until now.
	XSync(_display_ptr, False);
	XEvent event;
	int nbr_dropped = 0;
	// Removes only the events that the predicate accepts; exposures, focus changes and the rest
	// stay queued in their order.
	while (XCheckIfEvent(_display_ptr, &event, &XDisplay::is_input_event, nullptr))
	{
		++ nbr_dropped;
	}
	if (nbr_dropped > 0)
	{
		BRN_ZLOG(zlog::Debugger::Level_INFO, "Dropped %1% input events that came while a dialog was up", nbr_dropped);
	}
}

Bool XDisplay::is_input_event(::Display* /*display_ptr*/, XEvent* event_ptr, XPointer /*arg*/)
{
	switch (event_ptr->type)
	{
	case KeyPress:
	case KeyRelease:
	case ButtonPress:
	case ButtonRelease:
	case MotionNotify:
		return True;
	default:
		return False;
	}
}

bool XDisplay::wait_readable(double timeout_s) const
{
	if (_display_ptr == nullptr || _lost_flag)
	{
		return false;
	}
	// Events already in Xlib's queue do not show on the socket, so poll alone could sleep through
	// them.
	if (XPending(_display_ptr) > 0)
	{
		return true;
	}
	pollfd pfd { _fd, POLLIN, 0 };
	// A timeout of 0.25 s becomes 250 ms. Both a timeout and a failed poll give false.
	return poll(&pfd, 1, int(timeout_s * 1000)) > 0;
}

void XDisplay::focus_changed(bool in_flag)
{
	const int old_cnt = _nbr_focused;
	// Only the steps between 0 and 1 send an event: a count going 1, 2, 1 sends none. The lower
	// bound absorbs a focus loss without a matching gain.
	_nbr_focused = in_flag ? _nbr_focused + 1 : std::max(_nbr_focused - 1, 0);
	if (old_cnt > 0 && _nbr_focused == 0)
	{
		NativeEvent event(NativeEvent::Class_APPLICATION, NativeEvent::Kind_APP_DEACTIVATED);
		ApplicationImpl::use_instance().handle_event(event);
	}
	else if (old_cnt == 0 && _nbr_focused > 0)
	{
		NativeEvent event(NativeEvent::Class_APPLICATION, NativeEvent::Kind_APP_ACTIVATED);
		ApplicationImpl::use_instance().handle_event(event);
	}
}

void XDisplay::connection_lost()
{
	// Detached first, or the loop would go on serving a dead socket. The client map is emptied
	// before the signal because the receiver may destroy those clients.
	detach_from_gui_loop();
	_client_map.clear();
	_lost_delegate.signal();
}

int XDisplay::handle_error(::Display* display_ptr, XErrorEvent* error_ptr)
{
	char text[256] = {};
	XGetErrorText(display_ptr, error_ptr->error_code, text, int(sizeof(text)));
	BRN_ZLOG(
		zlog::Debugger::Level_ERROR, "X error %1% (request %2%): %3%", int(error_ptr->error_code),
		int(error_ptr->request_code), text);
	// Returning lets the program go on after a failed request.
	return 0;
}

int XDisplay::handle_io_error(::Display* /*display_ptr*/)
{
	BRN_ZLOG(zlog::Debugger::Level_ERROR, "The connection to the X server was lost.");
	return 0;
}

// Returning here keeps the process alive; the display is dead from now on.
void XDisplay::handle_io_error_exit(::Display* /*display_ptr*/, void* user_ptr)
{
	static_cast<XDisplay*>(user_ptr)->_lost_flag = true;
}

}  // namespace brn::zwin
