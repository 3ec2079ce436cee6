/*
 * Multiplexes the wake-up pipe and the native descriptors in one poll() and dispatches from there.
 * Another thread calls signal(), which sets a flag and writes a byte; the main thread wakes,
 * drains the pipe and lets the owning loop process its queue, then calls the handlers of the ready
 * descriptors.
 */
#include "brn/task/posix/RunLoopGuiImpl.h"

#include "brn/sys/TimerReliable.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zlog/LogMsg.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace brn::task
{

RunLoopGuiImpl::RunLoopGuiImpl(RunLoopGui& loop)
:	_loop(loop)
{
	// Non-blocking on both ends: drain_wake_up can read until the pipe is empty, and signal()
	// never waits on a full one.
	if (pipe2(_pipe_arr, O_NONBLOCK | O_CLOEXEC) != 0)
	{
		throw std::runtime_error("brn::task::RunLoopGuiImpl: cannot create the wake-up pipe.");
	}
}

RunLoopGuiImpl::~RunLoopGuiImpl()
{
	close(_pipe_arr [0]);
	close(_pipe_arr [1]);
}

void RunLoopGuiImpl::run()
{
	std::vector<pollfd> fd_arr;
	std::vector<NativeSource> ready_arr;
	while (! _quit_flag)
	{
		fd_arr.assign(1, pollfd { _pipe_arr [0], POLLIN, 0 });
		for (NativeSource const& src : _native_arr)
		{
			fd_arr.push_back(pollfd { src._fd, POLLIN, 0 });
		}
		if (poll(fd_arr.data(), fd_arr.size(), -1) < 0)
		{
			if (errno != EINTR)
			{
				BRN_ZLOG(zlog::Debugger::Level_ERROR, "poll() failed in the GUI loop (errno %1%).", errno);
			}
			continue;
		}
		if ((fd_arr [0].revents & POLLIN) != 0)
		{
			// Drained before the flag is taken. In the other order, a signal arriving in between
			// would lose its byte while its flag stayed set, and poll() would sleep on it.
			drain_wake_up();
			if (_signalled_flag.exchange(false))
			{
				perform_proc(this);
			}
		}
		// Handlers may add or remove sources: call a copy of the ready ones.
		ready_arr.clear();
		for (size_t i = 1; i < fd_arr.size(); ++i)
		{
			if (fd_arr [i].revents != 0 && i - 1 < _native_arr.size())
			{
				ready_arr.push_back(_native_arr [i - 1]);
			}
		}
		for (NativeSource const& src : ready_arr)
		{
			src._handler.signal();
		}
	}
	// Only the innermost loop ends.
	_quit_flag = false;
}

void RunLoopGuiImpl::stop()
{
	// Tested at the top of the loop in run(), so the handlers already found ready still get their
	// call.
	_quit_flag = true;
}

double RunLoopGuiImpl::get_time() const
{
	return sys::TimerReliable::use_instance().get();
}

void RunLoopGuiImpl::add_native_source(int fd, util::Delegate const& handler)
{
	// Keeps one entry per descriptor: adding it again replaces the handler.
	remove_native_source(fd);
	_native_arr.push_back(NativeSource { fd, handler });
}

void RunLoopGuiImpl::remove_native_source(int fd)
{
	_native_arr.erase(
		std::remove_if(_native_arr.begin(), _native_arr.end(), [fd] (NativeSource const& src) { return src._fd == fd; }),
		_native_arr.end());
}

void RunLoopGuiImpl::signal()
{
	// Set before the byte is written, so the thread woken by that byte finds it.
	_signalled_flag.store(true);
	const char byte = 1;
	// A full pipe already holds a wake-up.
	[[maybe_unused]] const ssize_t ret = write(_pipe_arr [1], &byte, 1);
}

void RunLoopGuiImpl::perform_proc(void* info_ptr)
{
	auto* const impl_ptr = static_cast<RunLoopGuiImpl*>(info_ptr);
	try
	{
		impl_ptr->_loop.req_process();
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in a GUI loop pass: %1%", e.what());
	}
	catch (...)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in a GUI loop pass.");
	}
}

void RunLoopGuiImpl::drain_wake_up()
{
	char buf [64];
	while (read(_pipe_arr [0], buf, sizeof(buf)) > 0)
	{
		continue;
	}
}

}  // namespace brn::task
