/*
 * Sizes the list of entries and applies a release or hold time to those present; entries added
 * later start with the default hold time.
 */
#include "mppi/params/ParamPriorityList.h"

namespace mppi
{

void ParamPriorityList::set_nbr_param(int n)
{
	_prio_list.resize(size_t(n > 0 ? n : 0));
}

void ParamPriorityList::release_all()
{
	for (auto& prio : _prio_list)
	{
		prio.release();
	}
}

void ParamPriorityList::set_ttl(double ttl)
{
	for (auto& prio : _prio_list)
	{
		prio.set_ttl(ttl);
	}
}

}  // namespace mppi
