#pragma once

#include "mppi/hidden/HPCmdInterface.h"

namespace mppi
{

class NormalizedParamInterface;

// A keeper of hidden parameters; index from 0 to get_nbr_param() - 1.
class HPMgrInterface : public HPCmdInterface
{
public:
	~HPMgrInterface() override = default;

	virtual NormalizedParamInterface& use_param_ref(int index) = 0;
	virtual const NormalizedParamInterface& use_param_ref(int index) const = 0;
};

}  // namespace mppi
