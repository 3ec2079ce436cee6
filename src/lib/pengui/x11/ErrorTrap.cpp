/*
 * Replaces Xlib's process-wide error handlers while at least one connection is registered, logs
 * the errors of registered connections and counts their BadWindow and BadDrawable errors for
 * get_nbr_errors(). The first display added installs the handlers and remembers the previous ones,
 * and the last one removed gives them back. Errors on other displays go to the remembered
 * handlers. One mutex guards the map and both remembered pointers.
 */
#include "pengui/x11/ErrorTrap.h"

#include "brn/zlog/LogMsg.h"

#include <X11/Xlib.h>

#include <map>
#include <mutex>

namespace pengui::x11
{

namespace
{

// Reached from inside Xlib, possibly on a thread of the host's for its own
// connection: guarded.
std::mutex trap_mutex;
std::map<::Display*, int> error_map;
XErrorHandler prev_handler = nullptr;
XIOErrorHandler prev_io_handler = nullptr;

int handle_error(::Display* display_ptr, XErrorEvent* error_ptr)
{
	// Chosen under the lock but called after its release: the mutex is not recursive, and a
	// foreign handler may take any time.
	XErrorHandler chained = nullptr;
	{
		std::lock_guard<std::mutex> lock(trap_mutex);
		auto const it = error_map.find(display_ptr);
		if (it == error_map.end())
		{
			chained = prev_handler;
		}
		else if (error_ptr->error_code == BadWindow || error_ptr->error_code == BadDrawable)
		{
			// Other error codes are logged below without being counted.
			++it->second;
		}
	}
	if (chained != nullptr)
	{
		return chained(display_ptr, error_ptr);
	}
	char text[256] = {};
	XGetErrorText(display_ptr, error_ptr->error_code, text, int(sizeof(text)));
	BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "X error %1% (request %2%) on the editor's connection: %3%",
	         int(error_ptr->error_code), int(error_ptr->request_code), text);
	return 0;
}

// Returning lets Xlib go on to the connection's exit handler, which keeps
// the process alive.
int handle_io_error(::Display* display_ptr)
{
	XIOErrorHandler chained = nullptr;
	{
		std::lock_guard<std::mutex> lock(trap_mutex);
		if (error_map.count(display_ptr) == 0)
		{
			chained = prev_io_handler;
		}
	}
	if (chained != nullptr)
	{
		return chained(display_ptr);
	}
	BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "The editor's connection to the X server was lost.");
	return 0;
}

}  // namespace

void ErrorTrap::add_display(::Display* display_ptr)
{
	std::lock_guard<std::mutex> lock(trap_mutex);
	if (error_map.empty())
	{
		XErrorHandler const old = XSetErrorHandler(&handle_error);
		// If our handler is already in place it must not be remembered, or handle_error() would
		// chain to itself without end.
		prev_handler = (old != &handle_error) ? old : nullptr;
		XIOErrorHandler const old_io = XSetIOErrorHandler(&handle_io_error);
		prev_io_handler = (old_io != &handle_io_error) ? old_io : nullptr;
	}
	error_map[display_ptr] = 0;
}

void ErrorTrap::remove_display(::Display* display_ptr)
{
	std::lock_guard<std::mutex> lock(trap_mutex);
	// Removing an unknown display changes nothing, even when the map is already empty.
	if (error_map.erase(display_ptr) != 0 && error_map.empty())
	{
		// Only our own handler is given back: a host that set its own since keeps it.
		XErrorHandler const cur = XSetErrorHandler(prev_handler);
		if (cur != &handle_error)
		{
			XSetErrorHandler(cur);
		}
		XIOErrorHandler const cur_io = XSetIOErrorHandler(prev_io_handler);
		if (cur_io != &handle_io_error)
		{
			XSetIOErrorHandler(cur_io);
		}
		prev_handler = nullptr;
		prev_io_handler = nullptr;
	}
}

int ErrorTrap::get_nbr_errors(::Display* display_ptr)
{
	std::lock_guard<std::mutex> lock(trap_mutex);
	auto const it = error_map.find(display_ptr);
	// An unregistered display reads as having no errors.
	return (it == error_map.end()) ? 0 : it->second;
}

}  // namespace pengui::x11
