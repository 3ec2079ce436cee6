/*
 * Stores hidden parameters in registration order and sets them by index.
 */
#include "mppi/hidden/HPDspMgr.h"

#include "mppi/params/NormalizedParamInterface.h"

#include <cstddef>

namespace mppi
{

void HPDspMgr::register_param(ParamSPtr param)
{
	_param_list.push_back(param);
	++_count;
}

NormalizedParamInterface& HPDspMgr::use_param_ref(int index)
{
	return *_param_list[std::size_t(index)];
}

const NormalizedParamInterface& HPDspMgr::use_param_ref(int index) const
{
	return *_param_list[std::size_t(index)];
}

void HPDspMgr::set_param(int index, float norm_val)
{
	use_param_ref(index).set_norm_val(norm_val);
}

void HPDspMgr::restore()
{
	// Drops only this registry's shares; a parameter held elsewhere lives on. With the count back
	// at 0, the next one registered gets index 0.
	_param_list.clear();
	_count = 0;
}

}  // namespace mppi
