#pragma once

struct _XDisplay;

namespace pengui::x11
{

// Xlib reports protocol errors to one handler per process, and its default
// handler ends the process. The editor's connection must never end the
// host: while a connection is registered here, its errors are counted and
// logged instead; errors of other connections (the host's) go on to the
// handler that was installed before. The handler stays installed while a
// connection is registered. Main thread.
class ErrorTrap
{
public:
	static void add_display(_XDisplay* display_ptr);
	static void remove_display(_XDisplay* display_ptr);
	// Errors seen on that connection since it was registered.
	static int get_nbr_errors(_XDisplay* display_ptr);
};

}  // namespace pengui::x11
