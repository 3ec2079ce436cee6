/*
 * Joins the base loop to the application's event loop: the implementation runs, stops and wakes
 * it, and each requested pass goes through the three base steps.
 */
#include "brn/task/RunLoopGui.h"

#include "brn/task/posix/RunLoopGuiImpl.h"

namespace brn::task
{

RunLoopGui::RunLoopGui()
:	_impl_aptr(std::make_unique<RunLoopGuiImpl>(*this))
{
}

// Defaulted here because deleting the implementation needs its complete type.
RunLoopGui::~RunLoopGui() = default;

void RunLoopGui::req_process()
{
	if (process_pre())
	{
		process();
		process_post();
	}
}

void RunLoopGui::add_native_source(int fd, util::Delegate const& handler)
{
	_impl_aptr->add_native_source(fd, handler);
}

void RunLoopGui::remove_native_source(int fd)
{
	_impl_aptr->remove_native_source(fd);
}

bool RunLoopGui::do_run()
{
	_impl_aptr->run();
	// The application's loop has ended, so the base forgets its owner.
	return false;
}

void RunLoopGui::do_stop()
{
	_impl_aptr->stop();
}

void RunLoopGui::do_signal()
{
	_impl_aptr->signal();
}

void RunLoopGui::do_update_time()
{
	_time_s = _impl_aptr->get_time();
}

}  // namespace brn::task
