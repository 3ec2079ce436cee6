#pragma once

#include "brn/util/Delegate.h"

#include <atomic>
#include <vector>

namespace brn::task
{

class RunLoopGui;

// The main thread's event loop on POSIX: it sleeps in poll() on a self-pipe,
// the wake-up source that any thread may signal, and on the native event
// sources of the window back ends. run() may be nested (a modal loop inside an
// event handler); stop() ends the innermost one.
class RunLoopGuiImpl
{
public:
	explicit RunLoopGuiImpl(RunLoopGui& loop);
	virtual ~RunLoopGuiImpl();

	RunLoopGuiImpl(RunLoopGuiImpl const&) = delete;
	RunLoopGuiImpl& operator=(RunLoopGuiImpl const&) = delete;

	// Main thread.
	void run();
	void stop();
	double get_time() const;
	void add_native_source(int fd, util::Delegate const& handler);
	void remove_native_source(int fd);

	// Any thread.
	void signal();

private:
	class NativeSource
	{
	public:
		int _fd;
		util::Delegate _handler;
	};

	static void perform_proc(void* info_ptr);
	void drain_wake_up();

	RunLoopGui& _loop;
	int _pipe_arr [2] = { -1, -1 };
	std::atomic<bool> _signalled_flag { false };
	bool _quit_flag = false;
	std::vector<NativeSource> _native_arr;
};

}  // namespace brn::task
