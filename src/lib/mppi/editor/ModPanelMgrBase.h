#pragma once

#include "basic/SharedPtr.h"
#include "mppi/editor/MainParamMgrInterface.h"
#include "mppi/editor/ModParamMgr.h"

#include <vector>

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
class TimeUnit;

// What the LFO and envelope panel managers share: one sub-parameter manager
// per type, which holds that type's index, control, boxes, listeners and
// groups, and the binding and showing of the types' controls. Types are the
// derived class's enumeration; a type outside it is refused at the call
// with a log line and nothing changes.
class ModPanelMgrBase : public MainParamMgrInterface
{
public:
	ModPanelMgrBase(int nbr_types, const char* name_0);
	ModPanelMgrBase(ModPanelMgrBase const&) = delete;
	ModPanelMgrBase& operator=(ModPanelMgrBase const&) = delete;
	~ModPanelMgrBase() override = default;

	void set_parent_mgr(MainParamMgrInterface* mgr_ptr) { _parent_ptr = mgr_ptr; }
	MainParamMgrInterface* use_parent_mgr() const { return _parent_ptr; }
	void set_master_mgr_ptr(MasterMgr2* mgr_ptr);
	MasterMgr2* use_master_mgr_ptr() const { return _master_ptr; }
	void set_main_index(int index);
	int get_main_index() const { return _main_index; }
	int get_nbr_types() const { return int(_sub_arr.size()); }

	void set_index(int type, int index);
	// -1 for a type outside the enumeration.
	int get_index(int type) const;
	void set_ctrl(int type, basic::SharedPtr<pengui::ControlInterface> ctrl_sptr);
	void set_tb_name(int type, basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_tb_val(int type, basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_tb_unit(int type, basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_ctrl_listener(int type, basic::SharedPtr<NumParamListenerBase> listener_sptr);
	void set_tb_val_listener(int type, basic::SharedPtr<NumParamListenerBase> listener_sptr);
	void set_ctrl_cgi_ptr(int type, pengui::CtrlGroupItem* cgi_ptr);
	void set_tb_name_cgi_ptr(int type, pengui::CtrlGroupItem* cgi_ptr);
	void set_tb_val_cgi_ptr(int type, pengui::CtrlGroupItem* cgi_ptr);
	void set_tb_unit_cgi_ptr(int type, pengui::CtrlGroupItem* cgi_ptr);

	// Only recorded: whether a time reads in beats is the time unit's choice.
	void activate_beat_unit_display(bool flag) { _beat_unit_display_flag = flag; }
	bool is_beat_unit_display_active() const { return _beat_unit_display_flag; }

	// Null for a type outside the enumeration.
	ModParamMgr* use_sub_mgr(int type);
	NumParamListenerBase* use_ctrl_listener(int type) const;

	// Binds every type's listeners and controls to their parameters; types
	// without listener, control or index are skipped.
	void associate_param();
	// Shows every type's control and activates type 0's, which selects its
	// sub-manager and so shows its boxes.
	void select() override;
	void check_param_highlight() override;

protected:
	void hide_ctrl(int type);
	void hide_boxes(int type);
	// Only time-sensitive listeners follow the unit; the others are left.
	void change_time_unit_of(int type, TimeUnit const& tu);

private:
	ModParamMgr* find_sub(int type);
	ModParamMgr const* find_sub(int type) const;
	void associate_type(ModParamMgr& sub);

	const char* const _name_0;
	MainParamMgrInterface* _parent_ptr = nullptr;
	bool _beat_unit_display_flag = true;
	MasterMgr2* _master_ptr = nullptr;
	int _main_index = -1;
	std::vector<ModParamMgr> _sub_arr;
};

}  // namespace mppi
