#pragma once

#include "basic/SharedPtr.h"
#include "mppi/editor/MainParamMgrInterface.h"

namespace pengui
{
class ControlInterface;
class CtrlGroupItem;
}

namespace mppi
{

class HPMasterMgr;
class MCGroupMgr;
class MCListenerBase;

// One slot (source, sensitivity or curve) of a MIDI-control group: the
// hidden parameter's index, its control and display control with their
// listeners. Shown and hidden by its group.
class MCParamMgr : public MainParamMgrInterface
{
public:
	MCParamMgr();
	~MCParamMgr() override;

	void set_master_mgr_ptr(HPMasterMgr* mgr_ptr) { _master_ptr = mgr_ptr; }
	HPMasterMgr* use_master_mgr() const { return _master_ptr; }
	void set_parent_mgr(MCGroupMgr& mgr) { _parent_ptr = &mgr; }
	MCGroupMgr* use_parent_mgr() const { return _parent_ptr; }
	void set_main_index(int index) { _main_index = index; }
	int get_main_index() const { return _main_index; }
	void set_index(int index) { _index = index; }
	int get_index() const { return _index; }
	void set_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _cgi_ptr = cgi_ptr; }
	pengui::CtrlGroupItem* use_cgi_ptr() const { return _cgi_ptr; }

	// Giving the object already held changes nothing.
	void set_ctrl(basic::SharedPtr<pengui::ControlInterface> ctrl_sptr);
	void set_disp_ctrl(basic::SharedPtr<pengui::ControlInterface> ctrl_sptr);
	void set_ctrl_listener(basic::SharedPtr<MCListenerBase> listener_sptr);
	void set_disp_listener(basic::SharedPtr<MCListenerBase> listener_sptr);
	pengui::ControlInterface* use_ctrl() const { return _ctrl_sptr.get(); }
	pengui::ControlInterface* use_disp_ctrl() const { return _disp_ctrl_sptr.get(); }
	MCListenerBase* use_ctrl_listener_ptr() const { return _ctrl_listener_sptr.get(); }
	MCListenerBase* use_disp_listener_ptr() const { return _disp_listener_sptr.get(); }

	// Sends the hidden parameter's current value through the command
	// interface as a user change would, so both sides agree after binding.
	void post_init();

	void select() override {}
	void deselect() override {}
	void check_param_highlight() override;

private:
	int _main_index = -1;
	int _index = -1;
	HPMasterMgr* _master_ptr = nullptr;
	MCGroupMgr* _parent_ptr = nullptr;
	basic::SharedPtr<pengui::ControlInterface> _ctrl_sptr;
	basic::SharedPtr<pengui::ControlInterface> _disp_ctrl_sptr;
	basic::SharedPtr<MCListenerBase> _ctrl_listener_sptr;
	basic::SharedPtr<MCListenerBase> _disp_listener_sptr;
	pengui::CtrlGroupItem* _cgi_ptr = nullptr;
};

}  // namespace mppi
