#pragma once

#include "mppi/hidden/HPMainMgrInterface.h"

namespace mppi
{

// Every change goes to the DSP manager, then to the editor's manager when an
// editor is connected. Calls run to completion on the caller's thread: the
// owners of hidden parameters change them from the main thread only.
class HPMainMgr : public HPMainMgrInterface
{
public:
	HPMainMgr() = default;
	HPMainMgr(HPMainMgr const& other) = delete;
	HPMainMgr& operator=(HPMainMgr const& other) = delete;
	~HPMainMgr() override = default;

	// HPMainMgrInterface; neither is owned.
	void set_dsp_mgr(HPDspMgrInterface& mgr) override { _dsp_mgr_ptr = &mgr; }
	void set_gui_mgr(HPGuiMgrInterface& mgr) override { _gui_mgr_ptr = &mgr; }
	// The editor disconnects before it goes.
	void clear_gui_mgr() { _gui_mgr_ptr = nullptr; }
	// HPMgrInterface: the DSP manager's, which must be set.
	NormalizedParamInterface& use_param_ref(int index) override;
	const NormalizedParamInterface& use_param_ref(int index) const override;
	// HPCmdInterface. An index outside the DSP registry changes nothing.
	void set_param(int index, float norm_val) override;
	int get_nbr_param() const override;

private:
	HPDspMgrInterface* _dsp_mgr_ptr = nullptr;
	HPGuiMgrInterface* _gui_mgr_ptr = nullptr;
};

}  // namespace mppi
