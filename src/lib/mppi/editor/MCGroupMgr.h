#pragma once

#include "basic/SharedPtr.h"
#include "mppi/editor/MCParamMgr.h"
#include "mppi/editor/MainParamMgrInterface.h"

#include <array>

namespace pengui
{
class ControlInterface;
class CtrlGroupItem;
class TextBox;
}

namespace mppi
{

class HPMasterMgr;
class MCListenerBase;

// The MIDI-control group of one main parameter: the hidden source,
// sensitivity and curve of that parameter, each with a control and a
// display, and a box with the parameter's name, all shown in one group of
// the MIDI panel. Groups have their own current group (the hidden-parameter
// master's), apart from the editor's current parameter; a group stays shown
// until another is selected. A slot type outside the enumeration is refused
// at the call with a log line.
class MCGroupMgr : public MainParamMgrInterface
{
public:
	enum ParamType
	{
		ParamType_SRC = 0,
		ParamType_SENS,
		ParamType_CURVE,

		ParamType_NBR_ELT
	};

	MCGroupMgr();
	MCGroupMgr(MCGroupMgr const&) = delete;
	MCGroupMgr& operator=(MCGroupMgr const&) = delete;
	~MCGroupMgr() override;

	void set_master_mgr_ptr(HPMasterMgr& mgr);
	HPMasterMgr* use_master_mgr() const { return _master_ptr; }
	void set_parent_mgr(MainParamMgrInterface* mgr_ptr) { _parent_ptr = mgr_ptr; }
	void set_main_index(int index);
	int get_main_index() const { return _main_index; }
	void set_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr);
	pengui::CtrlGroupItem* use_cgi_ptr() const { return _cgi_ptr; }
	void set_index(ParamType type, int index);
	// -1 for a type outside the enumeration.
	int get_index(ParamType type) const;

	// Giving the object already held changes nothing.
	void set_ctrl(ParamType type, basic::SharedPtr<pengui::ControlInterface> ctrl_sptr);
	void set_disp_ctrl(ParamType type, basic::SharedPtr<pengui::ControlInterface> ctrl_sptr);
	void set_ctrl_listener(ParamType type, basic::SharedPtr<MCListenerBase> listener_sptr);
	void set_disp_listener(ParamType type, basic::SharedPtr<MCListenerBase> listener_sptr);
	void set_main_param_name_tb(basic::SharedPtr<pengui::TextBox> tb_sptr);

	// Null for a type outside the enumeration or an empty slot.
	pengui::ControlInterface* use_disp_ctrl(ParamType type) const;
	MCListenerBase* use_ctrl_listener_ptr(ParamType type) const;
	MCListenerBase* use_disp_listener_ptr(ParamType type) const;

	// True when the parameter has a MIDI source slot.
	bool has_mod() const { return get_index(ParamType_SRC) >= 0; }

	void associate_param();
	void select() override;
	void deselect() override;
	void check_param_highlight() override;

private:
	MCParamMgr* find_slot(int type);
	MCParamMgr const* find_slot(int type) const;
	void associate_slot(MCParamMgr& slot);
	void fill_name_box();

	HPMasterMgr* _master_ptr = nullptr;
	MainParamMgrInterface* _parent_ptr = nullptr;
	int _main_index = -1;
	std::array<MCParamMgr, ParamType_NBR_ELT> _slot_arr;
	basic::SharedPtr<pengui::TextBox> _name_tb_sptr;
	pengui::CtrlGroupItem* _cgi_ptr = nullptr;
};

}  // namespace mppi
