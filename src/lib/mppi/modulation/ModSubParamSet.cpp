/*
 * Holds up to MAX_NBR settings and, when destroyed, takes its observer off them.
 */
#include "mppi/modulation/ModSubParamSet.h"

#include "mppi/params/NormalizedParamInterface.h"

namespace mppi
{

ModSubParamSet::~ModSubParamSet()
{
	for (int i = 0; i < _nbr; ++i)
	{
		NormalizedParamInterface* const param_ptr = _param_arr[i].get();
		// A setting that has since been given another observer keeps it.
		if (param_ptr != nullptr && param_ptr->get_observer() == &_obs)
		{
			param_ptr->set_observer(nullptr);
		}
	}
}

void ModSubParamSet::add(PluginInternal::ParamSPtr const& param_sptr)
{
	if (_nbr < MAX_NBR)
	{
		_param_arr[_nbr] = param_sptr;
		++_nbr;
	}
}

}  // namespace mppi
