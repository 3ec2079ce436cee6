#pragma once

#include "basic/SharedPtr.h"
#include "mppi/hidden/HPMgrInterface.h"

namespace mppi
{

// The registry of hidden parameters on the DSP side: a parameter's index is
// the number registered before it.
class HPDspMgrInterface : public HPMgrInterface
{
public:
	typedef basic::SharedPtr<NormalizedParamInterface> ParamSPtr;

	~HPDspMgrInterface() override = default;

	virtual void register_param(ParamSPtr param) = 0;
};

}  // namespace mppi
