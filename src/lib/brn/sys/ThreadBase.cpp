/*
 * Passes starting and killing a thread to its implementation, with a last kill on destruction.
 */
#include "brn/sys/ThreadBase.h"

#include "brn/sys/posix/ThreadBaseImpl.h"

namespace brn::sys
{

ThreadBase::ThreadBase()
:	_impl_aptr(std::make_unique<ThreadBaseImpl>(*this))
{
}

ThreadBase::~ThreadBase()
{
	// The subclass part is already destroyed here, so do_request_kill would resolve to the empty
	// base version.
	kill();
}

int ThreadBase::run()
{
	return _impl_aptr->run();
}

void ThreadBase::kill()
{
	_impl_aptr->kill();
}

}  // namespace brn::sys
