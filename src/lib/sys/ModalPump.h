#pragma once

namespace sys
{

// Keeps the plug-in's editor windows alive while a dialog waits on the
// main thread: the toolkit, which lies above this library, installs a hook
// that redraws its windows and fires their timers once per call, and counts
// the windows that closed or broke since the process began.
class ModalPump
{
public:
	// Runs the windows once; answers the number of windows closed so far.
	typedef unsigned (*PumpFnc)();

	// Takes the count of closed windows as the dialog starts.
	ModalPump();
	ModalPump(ModalPump const&) = delete;
	ModalPump& operator=(ModalPump const&) = delete;

	// One round; false once a window closed since construction, which
	// cancels the dialog: its editor is gone.
	bool run_once();

	static void set_hook(PumpFnc fnc_ptr);

private:
	unsigned _closed_at_start = 0;
};

}  // namespace sys
