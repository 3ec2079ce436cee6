#pragma once

#include "mppi/hidden/HPCmdInterface.h"

namespace mppi
{

// The DSP side's entry for changing hidden parameters.
class HPDspCmdInterface : public HPCmdInterface
{
public:
	~HPDspCmdInterface() override = default;
};

}  // namespace mppi
