#pragma once

#include "brn/util/Delegate.h"

#include <X11/Xlib.h>

#include <map>
#include <string>

namespace brn::zwin
{

// Receives the X events of one X window.
class XEventClient
{
public:
	virtual ~XEventClient() = default;
	virtual void handle_x_event(XEvent& event) = 0;
};

// One connection to the X server. Its socket wakes the GUI loop, which then
// hands every queued event to the client that owns its window. X errors are
// logged, never fatal; a lost connection is logged, leaves the GUI loop and
// signals the lost delegate (the application ends its loop there). GUI
// thread only.
class XDisplay
{
public:
	XDisplay() = default;
	XDisplay(XDisplay const& other) = delete;
	XDisplay& operator=(XDisplay const& other) = delete;
	virtual ~XDisplay();

	// 0, or -1 when no connection could be made (name null: $DISPLAY).
	int open(char const* name_0);
	void close();
	bool is_open() const { return _display_ptr != nullptr; }
	bool is_lost() const { return _lost_flag; }
	::Display* use_display() const { return _display_ptr; }
	::Window get_root() const;
	Atom intern(char const* name_0) const;

	void attach_to_gui_loop();
	void detach_from_gui_loop();
	// Handles every event already queued or readable.
	void process_pending();
	// Every key, button and pointer-motion event that the server sent so
	// far goes unhandled; the others stay queued.
	void drop_pending_input();
	// With the connection still open, waits up to timeout_s for the socket.
	bool wait_readable(double timeout_s) const;

	void add_client(::Window window, XEventClient& client) { _client_map[window] = &client; }
	void remove_client(::Window window) { _client_map.erase(window); }
	bool is_own_window(::Window window) const { return _client_map.count(window) != 0; }

	// Focus bookkeeping across our windows: the application is deactivated
	// when the last of them loses the focus.
	void focus_changed(bool in_flag);
	int get_nbr_focused() const { return _nbr_focused; }

	util::Delegate _lost_delegate;

private:
	static Bool is_input_event(::Display* display_ptr, XEvent* event_ptr, XPointer arg);
	static int handle_error(::Display* display_ptr, XErrorEvent* error_ptr);
	static int handle_io_error(::Display* display_ptr);
	static void handle_io_error_exit(::Display* display_ptr, void* user_ptr);
	void connection_lost();

	::Display* _display_ptr = nullptr;
	bool _lost_flag = false;
	bool _attached_flag = false;
	int _fd = -1;
	int _nbr_focused = 0;
	std::map<::Window, XEventClient*> _client_map;
};

}  // namespace brn::zwin
