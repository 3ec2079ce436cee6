#pragma once

#include "mppi/hidden/HPMgrInterface.h"

namespace mppi
{

// The editor's side of the hidden parameters: set_param shows a value that
// was already stored on the DSP side.
class HPGuiMgrInterface : public HPMgrInterface
{
public:
	~HPGuiMgrInterface() override = default;
};

}  // namespace mppi
