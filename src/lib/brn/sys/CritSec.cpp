#include "brn/sys/CritSec.h"

#include "brn/sys/Mutex.h"

namespace brn::sys
{

CritSec::CritSec(Mutex& mutex, bool enter_now)
:	_mutex(mutex)
{
	if (enter_now)
	{
		enter();
	}
}

CritSec::~CritSec()
{
	try
	{
		leave();
	}
	catch (...)
	{
		// A destructor must not throw; an unlock failure here has nowhere to go.
	}
}

void CritSec::enter()
{
	if (!_entered_flag)
	{
		_mutex.lock();
		_entered_flag = true;
	}
}

void CritSec::leave()
{
	if (_entered_flag)
	{
		_mutex.unlock();
		_entered_flag = false;
	}
}

}  // namespace brn::sys
