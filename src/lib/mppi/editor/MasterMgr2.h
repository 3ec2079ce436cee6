#pragma once

namespace mppi
{

class DspInterface;
class HostGuiInterface;
class MetaControlList;
class NumParamMgrInterface2;

// What every editor-side parameter manager needs: the meta controls, the
// host, the DSP part and which manager shows its controls now. Owns nothing.
class MasterMgr2
{
public:
	MasterMgr2() = default;
	MasterMgr2(MetaControlList* mcl_ptr, HostGuiInterface* host_ptr, DspInterface& dsp)
	:	_host_ptr(host_ptr), _mcl_ptr(mcl_ptr), _dsp_ptr(&dsp)
	{
	}
	virtual ~MasterMgr2() = default;

	void set_mcl_ptr(MetaControlList* mcl_ptr) { _mcl_ptr = mcl_ptr; }
	MetaControlList* use_mcl_ptr() const { return _mcl_ptr; }
	void set_host_gui_ptr(HostGuiInterface* host_ptr) { _host_ptr = host_ptr; }
	HostGuiInterface* use_host_gui_ptr() const { return _host_ptr; }
	void set_current_mgr_ptr(NumParamMgrInterface2* mgr_ptr) { _cur_mgr_ptr = mgr_ptr; }
	NumParamMgrInterface2* use_current_mgr_ptr() const { return _cur_mgr_ptr; }
	void set_dsp(DspInterface& dsp) { _dsp_ptr = &dsp; }
	DspInterface* use_dsp() const { return _dsp_ptr; }

private:
	HostGuiInterface* _host_ptr = nullptr;
	MetaControlList* _mcl_ptr = nullptr;
	NumParamMgrInterface2* _cur_mgr_ptr = nullptr;
	DspInterface* _dsp_ptr = nullptr;
};

}  // namespace mppi
