#pragma once

#include "mppi/hidden/HPMainMgrInterface.h"
#include "mppi/params/ParamOutbox.h"

namespace mppi
{

// Every change goes to the DSP manager, then to the editor when one is
// connected. The editor's own thread tells the editor's manager at once; any
// other thread (the audio thread, driven by MIDI) leaves the value in the
// box kept here, which the editor drains on its timer, so no change from the
// audio thread reaches into the editor.
class HPMainMgr : public HPMainMgrInterface
{
public:
	HPMainMgr() = default;
	HPMainMgr(HPMainMgr const& other) = delete;
	HPMainMgr& operator=(HPMainMgr const& other) = delete;
	~HPMainMgr() override = default;

	// HPMainMgrInterface; neither is owned.
	void set_dsp_mgr(HPDspMgrInterface& mgr) override { _dsp_mgr_ptr = &mgr; }
	// Editor's thread, after the DSP manager: links the editor and opens
	// the box for it.
	void set_gui_mgr(HPGuiMgrInterface& mgr) override;
	// Editor's thread: the editor disconnects before it goes.
	void clear_gui_mgr();
	// Where the changes from other threads wait for the editor.
	ParamOutbox& use_gui_outbox() { return _gui_outbox; }
	// HPMgrInterface: the DSP manager's, which must be set.
	NormalizedParamInterface& use_param_ref(int index) override;
	const NormalizedParamInterface& use_param_ref(int index) const override;
	// HPCmdInterface. An index outside the DSP registry changes nothing.
	void set_param(int index, float norm_val) override;
	int get_nbr_param() const override;

private:
	HPDspMgrInterface* _dsp_mgr_ptr = nullptr;
	// Read on the editor's thread only.
	HPGuiMgrInterface* _gui_mgr_ptr = nullptr;
	ParamOutbox _gui_outbox;
};

}  // namespace mppi
