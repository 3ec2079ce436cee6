#pragma once

#include "mppi/hidden/HPDspCmdInterface.h"

namespace mppi
{

class HPMainMgrInterface;

// Forwards to the hub, which must be set before use.
class HPDspCmd : public HPDspCmdInterface
{
public:
	HPDspCmd() = default;
	~HPDspCmd() override = default;

	// Not owned.
	void set_main_mgr(HPMainMgrInterface& mgr) { _main_mgr_ptr = &mgr; }
	HPMainMgrInterface& use_main_mgr() const { return *_main_mgr_ptr; }

	// HPCmdInterface
	void set_param(int index, float norm_val) override;
	int get_nbr_param() const override;

private:
	HPMainMgrInterface* _main_mgr_ptr = nullptr;
};

}  // namespace mppi
