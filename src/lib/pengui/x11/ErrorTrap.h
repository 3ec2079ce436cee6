#pragma once

struct _XDisplay;

namespace pengui::x11
{

// Xlib reports protocol errors and lost connections to one handler each per
// process, and its default handlers end the process. The editor's
// connection must never end the host: while a connection is registered
// here, its errors are counted and logged instead, and its loss is left to
// the connection's own exit handler; errors and losses of other
// connections (the host's) go on to the handlers installed before. The
// handlers stay installed while a connection is registered. Main thread.
class ErrorTrap
{
public:
	static void add_display(_XDisplay* display_ptr);
	static void remove_display(_XDisplay* display_ptr);
	// Errors seen on that connection since it was registered that say a
	// window or drawable is gone; other errors are only logged.
	static int get_nbr_errors(_XDisplay* display_ptr);
};

}  // namespace pengui::x11
