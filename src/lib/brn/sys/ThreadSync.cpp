/*
 * Forwards a counting signal to its platform implementation, stopping counts below 1 before they
 * reach it.
 */
#include "brn/sys/ThreadSync.h"

#include "brn/sys/posix/ThreadSyncImpl.h"

namespace brn::sys
{

ThreadSync::ThreadSync()
:	_impl_aptr(std::make_unique<ThreadSyncImpl>())
{
}

ThreadSync::~ThreadSync() = default;

void ThreadSync::signal(int count)
{
	if (count >= 1)
	{
		_impl_aptr->signal(count);
	}
}

bool ThreadSync::wait(double timeout_s)
{
	return _impl_aptr->wait(timeout_s);
}

}  // namespace brn::sys
