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

}  // namespace mppi
