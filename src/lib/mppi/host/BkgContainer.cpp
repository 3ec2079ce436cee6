/*
 * Runs the pushed parts in turn and reports idle once none of them is busy; an empty list is idle.
 */
#include "mppi/host/BkgContainer.h"

namespace mppi
{

void BkgContainer::pop()
{
	if (!_bkg_list.empty())
	{
		_bkg_list.pop_back();
	}
}

void BkgContainer::do_process()
{
	for (BkgInterface* bkg_ptr : _bkg_list)
	{
		bkg_ptr->process();
	}
}

bool BkgContainer::do_is_idle() const
{
	for (BkgInterface const* bkg_ptr : _bkg_list)
	{
		if (! bkg_ptr->is_idle())
		{
			return false;
		}
	}
	return true;
}

}  // namespace mppi
