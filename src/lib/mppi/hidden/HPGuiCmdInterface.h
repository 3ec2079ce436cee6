#pragma once

#include "mppi/hidden/HPCmdInterface.h"

namespace mppi
{

// The editor's entry for changing hidden parameters.
class HPGuiCmdInterface : public HPCmdInterface
{
public:
	~HPGuiCmdInterface() override = default;
};

}  // namespace mppi
