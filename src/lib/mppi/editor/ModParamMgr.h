#pragma once

#include "basic/SharedPtr.h"
#include "mppi/editor/MainParamMgrInterface.h"

namespace pengui
{
class ControlInterface;
class CtrlGroupItem;
class TextBox;
}

namespace mppi
{

class MasterMgr2;
class NumParamListenerBase;

// The manager of one LFO or envelope sub-parameter: its knob, its name,
// value and unit boxes and their listeners. Selecting it (a touch on its
// knob) deselects the panel's previous sub-parameter and shows this one's
// boxes, so the panel's read-out always describes the knob touched last.
// Knob, boxes, listeners and the optional manager are shared with whoever
// built them; groups, parent and master are borrowed.
class ModParamMgr : public MainParamMgrInterface
{
public:
	ModParamMgr();
	~ModParamMgr() override;

	void set_master_mgr_ptr(MasterMgr2* mgr_ptr) { _master_ptr = mgr_ptr; }
	MasterMgr2* use_master_mgr_ptr() const { return _master_ptr; }
	void set_parent_mgr(MainParamMgrInterface* mgr_ptr) { _parent_ptr = mgr_ptr; }
	MainParamMgrInterface* use_parent_mgr() const { return _parent_ptr; }
	void set_main_index(int index) { _main_index = index; }
	int get_main_index() const { return _main_index; }
	void set_index(int index) { _index = index; }
	int get_index() const { return _index; }

	void set_ctrl_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _ctrl_cgi_ptr = cgi_ptr; }
	void set_tb_name_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _tb_name_cgi_ptr = cgi_ptr; }
	void set_tb_val_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _tb_val_cgi_ptr = cgi_ptr; }
	void set_tb_unit_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _tb_unit_cgi_ptr = cgi_ptr; }
	pengui::CtrlGroupItem* use_ctrl_cgi_ptr() const { return _ctrl_cgi_ptr; }
	pengui::CtrlGroupItem* use_tb_name_cgi_ptr() const { return _tb_name_cgi_ptr; }
	pengui::CtrlGroupItem* use_tb_val_cgi_ptr() const { return _tb_val_cgi_ptr; }
	pengui::CtrlGroupItem* use_tb_unit_cgi_ptr() const { return _tb_unit_cgi_ptr; }

	// Giving the object already held changes nothing; otherwise the old one
	// loses this share.
	void set_ctrl(basic::SharedPtr<pengui::ControlInterface> ctrl_sptr);
	void set_tb_name(basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_tb_val(basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_tb_unit(basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_ctrl_listener(basic::SharedPtr<NumParamListenerBase> listener_sptr);
	void set_tb_val_listener(basic::SharedPtr<NumParamListenerBase> listener_sptr);
	void set_optional_mgr(basic::SharedPtr<NumParamMgrInterface2> const& mgr_sptr);

	pengui::ControlInterface* use_ctrl() const { return _ctrl_sptr.get(); }
	pengui::TextBox* use_tb_name() const { return _tb_name_sptr.get(); }
	pengui::TextBox* use_tb_val() const { return _tb_val_sptr.get(); }
	pengui::TextBox* use_tb_unit() const { return _tb_unit_sptr.get(); }
	NumParamListenerBase* use_ctrl_listener() const { return _ctrl_listener_sptr.get(); }
	NumParamListenerBase* use_tb_val_listener() const { return _tb_val_listener_sptr.get(); }
	basic::SharedPtr<NumParamMgrInterface2> const& get_optional_mgr() const { return _optional_mgr_sptr; }

	void select() override;
	void deselect() override;
	void check_param_highlight() override;

private:
	void fill_boxes();
	void fill_name_box(pengui::TextBox& tb) const;

	MasterMgr2* _master_ptr = nullptr;
	int _main_index = -1;
	int _index = -1;
	MainParamMgrInterface* _parent_ptr = nullptr;
	basic::SharedPtr<pengui::ControlInterface> _ctrl_sptr;
	basic::SharedPtr<pengui::TextBox> _tb_name_sptr;
	basic::SharedPtr<pengui::TextBox> _tb_unit_sptr;
	basic::SharedPtr<pengui::TextBox> _tb_val_sptr;
	basic::SharedPtr<NumParamListenerBase> _ctrl_listener_sptr;
	basic::SharedPtr<NumParamListenerBase> _tb_val_listener_sptr;
	pengui::CtrlGroupItem* _ctrl_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _tb_name_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _tb_unit_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _tb_val_cgi_ptr = nullptr;
	basic::SharedPtr<NumParamMgrInterface2> _optional_mgr_sptr;
};

}  // namespace mppi
