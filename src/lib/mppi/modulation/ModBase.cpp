/*
 * Hands out ids from one atomic counter, so objects built on different threads get different ids.
 */
#include "mppi/modulation/ModBase.h"

namespace mppi
{

std::atomic<int> ModBase::_next_id { 0 };

ModBase::ModBase()
:	_id(generate_id())
{
}

ModBase::ModBase(std::string const& name)
:	_name(name)
,	_id(generate_id())
{
}

int ModBase::generate_id()
{
	return ++_next_id;
}

}  // namespace mppi
