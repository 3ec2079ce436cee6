/*
 * Gives panel code one place to fetch the objects it works with, each stored and handed out as a
 * bare pointer. The getters return whatever was stored last without testing it, so a caller has to
 * allow for null or run after the editor's setup.
 */
#pragma once

namespace mppi
{

class DspInterface;
class HPGuiCmdInterface;
class HPGuiMgrInterface;
class HPMetaControlList;
class NumParamMgrInterface2;

// What the managers of hidden-parameter panels need; filled once by the
// editor. Owns nothing.
class HPMasterMgr
{
public:
	HPMasterMgr() = default;
	virtual ~HPMasterMgr() = default;

	void set_cmd_ptr(HPGuiCmdInterface* cmd_ptr) { _cmd_ptr = cmd_ptr; }
	HPGuiCmdInterface* use_cmd_ptr() const { return _cmd_ptr; }
	void set_mcl_ptr(HPMetaControlList* mcl_ptr) { _mcl_ptr = mcl_ptr; }
	HPMetaControlList* use_mcl_ptr() const { return _mcl_ptr; }
	void set_current_mgr_ptr(NumParamMgrInterface2* mgr_ptr) { _cur_mgr_ptr = mgr_ptr; }
	NumParamMgrInterface2* use_current_mgr_ptr() const { return _cur_mgr_ptr; }
	void set_mgr_ptr(HPGuiMgrInterface* mgr_ptr) { _mgr_ptr = mgr_ptr; }
	HPGuiMgrInterface* use_mgr_ptr() const { return _mgr_ptr; }
	void set_dsp_ptr(DspInterface* dsp_ptr) { _dsp_ptr = dsp_ptr; }
	DspInterface* use_dsp_ptr() const { return _dsp_ptr; }

private:
	// Each entry is null until its setter runs, and passing null to that setter clears it again.
	HPGuiCmdInterface* _cmd_ptr = nullptr;
	HPMetaControlList* _mcl_ptr = nullptr;
	NumParamMgrInterface2* _cur_mgr_ptr = nullptr;
	HPGuiMgrInterface* _mgr_ptr = nullptr;
	DspInterface* _dsp_ptr = nullptr;
};

}  // namespace mppi
