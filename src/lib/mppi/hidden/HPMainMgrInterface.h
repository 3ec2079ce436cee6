#pragma once

#include "mppi/hidden/HPMgrInterface.h"

namespace mppi
{

class HPDspMgrInterface;
class HPGuiMgrInterface;

// The hub that carries every hidden-parameter change to the DSP side, then to
// the editor when one is connected.
class HPMainMgrInterface : public HPMgrInterface
{
public:
	~HPMainMgrInterface() override = default;

	virtual void set_dsp_mgr(HPDspMgrInterface& mgr) = 0;
	virtual void set_gui_mgr(HPGuiMgrInterface& mgr) = 0;
};

}  // namespace mppi
