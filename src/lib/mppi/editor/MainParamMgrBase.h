/*
 * Gives main parameter managers a common sequence for selecting, deselecting and highlighting,
 * with private do_ hooks that a concrete class must fill in. The boxes, listeners, group items and
 * master are handed in first, associate_param() attaches the value box's listener, and selection
 * then works from these stored pointers. Apart from the shared boxes and box listener, the objects
 * pointed to must stay alive as long as they are used here.
 */
#pragma once

#include "basic/SharedPtr.h"
#include "mppi/editor/MainParamMgrInterface.h"
#include "pengui/HighlightInfo.h"

namespace pengui
{
class CtrlGroupItem;
class TextBox;
}

namespace mppi
{

class MasterMgr2;
class NumParamListenerBase;
class TimeUnit;

// The manager of one main sound parameter: its control's listener and the
// name, value and unit boxes, which sit in their groups only while the
// parameter is selected. Boxes and the box listener are shared with the
// panels; the control listener, the groups and the master are borrowed.
class MainParamMgrBase : public MainParamMgrInterface
{
public:
	MainParamMgrBase();
	~MainParamMgrBase() override;

	void set_master_mgr_ptr(MasterMgr2* mgr_ptr);
	MasterMgr2* use_master_mgr_ptr() const { return _master_ptr; }
	void set_index(int index);
	int get_index() const { return _index; }
	// Also tells the listener that this is its manager; null just clears the pointer.
	void set_ctrl_listener(NumParamListenerBase* listener_ptr);
	NumParamListenerBase* use_ctrl_listener() const { return _ctrl_listener_ptr; }
	void set_tb_val_listener(basic::SharedPtr<NumParamListenerBase> listener_sptr);
	NumParamListenerBase* use_tb_val_listener() const { return _tb_val_listener_sptr.get(); }
	void set_tb_name(basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_tb_val(basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_tb_unit(basic::SharedPtr<pengui::TextBox> tb_sptr);
	pengui::TextBox* use_tb_unit() const { return _tb_unit_sptr.get(); }
	// Stored for derived classes: the base's own select() and deselect() place the three boxes,
	// not the control.
	void set_ctrl_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _ctrl_cgi_ptr = cgi_ptr; }
	pengui::CtrlGroupItem* use_ctrl_cgi_ptr() const { return _ctrl_cgi_ptr; }
	void set_tb_name_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _tb_name_cgi_ptr = cgi_ptr; }
	void set_tb_unit_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _tb_unit_cgi_ptr = cgi_ptr; }
	void set_tb_val_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _tb_val_cgi_ptr = cgi_ptr; }

	void associate_param();
	bool has_mod() const { return do_has_mod(); }
	void change_time_unit(TimeUnit const& tu);
	void activate_beat_unit_display(bool flag) { do_activate_beat_unit_display(flag); }

	void select() override;
	void deselect() override;
	void check_param_highlight() override;

private:
	virtual void do_set_master_mgr_ptr(MasterMgr2* mgr_ptr) = 0;
	virtual void do_set_index(int index) = 0;
	virtual void do_associate_param() = 0;
	virtual bool do_has_mod() const = 0;
	virtual void do_change_time_unit(TimeUnit const& tu) = 0;
	virtual void do_activate_beat_unit_display(bool flag) = 0;
	// Gets a newly constructed info at each check; the result is compared with _highlight, and the
	// differences go to the control.
	virtual void do_check_param_highlight(pengui::HighlightInfo& info) = 0;
	// Runs on each select() that has a master, even if this manager is already current;
	// do_select() runs only when the current manager changes.
	virtual void do_select_pre() = 0;
	virtual void do_select() = 0;
	virtual void do_deselect() = 0;

	void fill_boxes();

	MasterMgr2* _master_ptr = nullptr;
	int _index = -1;
	// Levels as of the last check, kept so that an unchanged level is not sent again.
	pengui::HighlightInfo _highlight;
	basic::SharedPtr<pengui::TextBox> _tb_name_sptr;
	basic::SharedPtr<pengui::TextBox> _tb_unit_sptr;
	basic::SharedPtr<pengui::TextBox> _tb_val_sptr;
	NumParamListenerBase* _ctrl_listener_ptr = nullptr;
	basic::SharedPtr<NumParamListenerBase> _tb_val_listener_sptr;
	pengui::CtrlGroupItem* _ctrl_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _tb_name_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _tb_unit_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _tb_val_cgi_ptr = nullptr;
};

}  // namespace mppi
