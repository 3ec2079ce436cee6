#pragma once

#include "mppi/HPCmdInterface.h"

namespace mppi
{

// The editor's entry for changing hidden parameters.
class HPGuiCmdInterface : public HPCmdInterface
{
public:
	~HPGuiCmdInterface() override = default;
};

}  // namespace mppi
