/*
 * Holds what a numeric parameter and its LFO need on the panel and offers the steps that bind,
 * show, hide and update them. A builder fills it through the setters, calls associate_param() once
 * the pieces are in place, and selection then runs through the master, which knows the current
 * manager. The public steps are not virtual: a derived class adds its part through the protected
 * hooks, each called at a fixed point of its step. Negative indices and null pointers stand for
 * parts the parameter does not have.
 */
#pragma once

#include "basic/SharedPtr.h"

namespace pengui
{
class ControlInterface;
class CtrlGroupItem;
class PotInterface;
class TextBox;
}

namespace mppi
{

// Declarations are enough here, as the header only handles pointers and shares of these types; the
// implementation includes the full listener classes.
class LfoAmpCtrlListener;
class LfoAmpTbListener;
class LfoPerCtrlListener;
class LfoPerTbListener;
class LfoTypeCtrlListener;
class LfoTypeTbListener;
class MasterMgr;
class NumParamListener;
class NumValListenerInterface;
class NumValTbListener;
class TimeUnit;

// The older, self-contained manager of one numeric parameter: its value
// control with name, value and unit boxes, and its own LFO type, amplitude
// and period controls with their boxes. Everything arrives through the
// setters; controls, boxes and listeners are shared, groups, the master
// and the value control's listener are borrowed.
class NumParamMgrInterface
{
public:
	NumParamMgrInterface() = default;
	// Listeners keep the address of their manager, so a copy would hold listeners that still
	// report to the original.
	NumParamMgrInterface(NumParamMgrInterface const&) = delete;
	NumParamMgrInterface& operator=(NumParamMgrInterface const&) = delete;
	// Defined in the implementation file, where the held listener types are complete.
	virtual ~NumParamMgrInterface();

	// May stay null, but then LFO parameters are refused at binding, select() registers nowhere
	// and deselect() does nothing.
	void set_master_mgr_ptr(MasterMgr* mgr_ptr) { _master_ptr = mgr_ptr; }
	MasterMgr* use_master_mgr() const { return _master_ptr; }
	// Indices are plain numbers here; their range is checked only when associate_param() binds the
	// LFO ones.
	void set_param_ctrl_index(int index) { _param_index = index; }
	void set_lfo_per_ctrl_index(int index) { _per_index = index; }
	void set_lfo_amp_ctrl_index(int index) { _amp_index = index; }
	void set_lfo_type_ctrl_index(int index) { _type_index = index; }
	int get_param_ctrl_index() const { return _param_index; }
	int get_lfo_per_ctrl_index() const { return _per_index; }
	int get_lfo_amp_ctrl_index() const { return _amp_index; }
	int get_lfo_type_ctrl_index() const { return _type_index; }
	// The listener is borrowed and used by later calls, so it must outlive its use here or be
	// replaced by null first.
	void set_num_val_listener(NumValListenerInterface* listener_ptr);
	NumValListenerInterface* use_num_val_ctrl_listener_ptr() const { return _val_listener_ptr; }

	// Each group belongs to the control or box of the same name and is passed with it when showing
	// and hiding. Set them before the first select(), as selecting the current manager again does
	// not show anything anew.
	void set_type_ctrl_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _type_ctrl_cgi_ptr = cgi_ptr; }
	void set_amp_ctrl_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _amp_ctrl_cgi_ptr = cgi_ptr; }
	void set_per_ctrl_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _per_ctrl_cgi_ptr = cgi_ptr; }
	void set_type_tb_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _type_tb_cgi_ptr = cgi_ptr; }
	void set_amp_tb_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _amp_tb_cgi_ptr = cgi_ptr; }
	void set_per_tb_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _per_tb_cgi_ptr = cgi_ptr; }
	void set_num_val_tb_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _val_tb_cgi_ptr = cgi_ptr; }
	void set_num_unit_tb_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _unit_tb_cgi_ptr = cgi_ptr; }
	void set_num_name_tb_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr) { _name_tb_cgi_ptr = cgi_ptr; }
	pengui::CtrlGroupItem* use_type_ctrl_cgi_ptr() const { return _type_ctrl_cgi_ptr; }
	pengui::CtrlGroupItem* use_amp_ctrl_cgi_ptr() const { return _amp_ctrl_cgi_ptr; }
	pengui::CtrlGroupItem* use_per_ctrl_cgi_ptr() const { return _per_ctrl_cgi_ptr; }
	pengui::CtrlGroupItem* use_type_tb_cgi_ptr() const { return _type_tb_cgi_ptr; }
	pengui::CtrlGroupItem* use_amp_tb_cgi_ptr() const { return _amp_tb_cgi_ptr; }
	pengui::CtrlGroupItem* use_per_tb_cgi_ptr() const { return _per_tb_cgi_ptr; }
	pengui::CtrlGroupItem* use_num_val_tb_cgi_ptr() const { return _val_tb_cgi_ptr; }
	pengui::CtrlGroupItem* use_num_unit_tb_cgi_ptr() const { return _unit_tb_cgi_ptr; }
	pengui::CtrlGroupItem* use_num_name_tb_cgi_ptr() const { return _name_tb_cgi_ptr; }

	// Giving the object already held changes nothing.
	void set_lfo_type_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_lfo_amp_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_lfo_per_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_num_val_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_num_unit_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr);
	void set_num_name_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr);
	pengui::TextBox* use_lfo_type_tb() const { return _type_tb_sptr.get(); }
	pengui::TextBox* use_lfo_amp_tb() const { return _amp_tb_sptr.get(); }
	pengui::TextBox* use_lfo_per_tb() const { return _per_tb_sptr.get(); }
	pengui::TextBox* use_num_val_tb() const { return _val_tb_sptr.get(); }
	pengui::TextBox* use_num_unit_tb() const { return _unit_tb_sptr.get(); }
	pengui::TextBox* use_num_name_tb() const { return _name_tb_sptr.get(); }

	// Must be set before associate_param(): an LFO listener with a valid index but no control is
	// refused there with a log line.
	void set_lfo_type_ctrl_sptr(basic::SharedPtr<pengui::ControlInterface> ctrl_sptr);
	void set_lfo_amp_ctrl_sptr(basic::SharedPtr<pengui::PotInterface> ctrl_sptr);
	void set_lfo_per_ctrl_sptr(basic::SharedPtr<pengui::PotInterface> ctrl_sptr);
	pengui::ControlInterface* use_lfo_type_ctrl() const { return _type_ctrl_sptr.get(); }
	pengui::PotInterface* use_lfo_amp_ctrl() const { return _amp_ctrl_sptr.get(); }
	pengui::PotInterface* use_lfo_per_ctrl() const { return _per_ctrl_sptr.get(); }

	// Each also makes this the listener's manager.
	void set_lfo_type_ctrl_listener_sptr(basic::SharedPtr<LfoTypeCtrlListener> listener_sptr);
	void set_lfo_amp_ctrl_listener_sptr(basic::SharedPtr<LfoAmpCtrlListener> listener_sptr);
	void set_lfo_per_ctrl_listener_sptr(basic::SharedPtr<LfoPerCtrlListener> listener_sptr);
	void set_lfo_type_tb_listener_sptr(basic::SharedPtr<LfoTypeTbListener> listener_sptr);
	void set_lfo_per_tb_listener_sptr(basic::SharedPtr<LfoPerTbListener> listener_sptr);
	void set_lfo_amp_tb_listener_sptr(basic::SharedPtr<LfoAmpTbListener> listener_sptr);
	// Unlike the LFO box listeners, this one needs no index: associate_param() attaches it
	// whenever the value box is present.
	void set_num_val_tb_listener_sptr(basic::SharedPtr<NumValTbListener> listener_sptr);
	LfoTypeCtrlListener* use_lfo_type_ctrl_listener_ptr() const { return _type_ctrl_listener_sptr.get(); }
	LfoAmpCtrlListener* use_lfo_amp_ctrl_listener_ptr() const { return _amp_ctrl_listener_sptr.get(); }
	LfoPerCtrlListener* use_lfo_per_ctrl_listener_ptr() const { return _per_ctrl_listener_sptr.get(); }
	LfoTypeTbListener* use_lfo_type_tb_listener_ptr() const { return _type_tb_listener_sptr.get(); }
	LfoAmpTbListener* use_lfo_amp_tb_listener_ptr() const { return _amp_tb_listener_sptr.get(); }
	LfoPerTbListener* use_lfo_per_tb_listener_ptr() const { return _per_tb_listener_sptr.get(); }
	NumValTbListener* use_num_val_tb_listener_ptr() const { return _val_tb_listener_sptr.get(); }

	// True when the parameter has an LFO period or amplitude.
	bool has_lfo() const { return _per_index >= 0 || _amp_index >= 0; }
	// Takes effect at the next change_time_unit(), the one place that reads it.
	void activate_lfo_beat_unit_display(bool flag) { _lfo_beat_unit_flag = flag; }

	// Call after the setters; pieces given later are not connected by themselves.
	void associate_param();
	// Refreshes the texts, makes the previous manager leave the panel and takes its place.
	void select();
	// Only the current manager deselects.
	void deselect();
	// Informs the period listener, then the unit box, then the derived class.
	void change_time_unit(TimeUnit const& tu);
	// Needs a value listener; without one the highlight state is not touched.
	void check_param_highlight() { do_check_param_highlight(); }

protected:
	// Runs after the LFO parameters are bound and before the value box gets its listener.
	virtual void do_associate_param() {}
	// Runs on every select(), also for the manager that is already current. The master does not
	// name a newly selected manager yet, and its controls are not shown yet.
	virtual void do_select() {}
	// Runs last, when the period control and the unit box have been updated.
	virtual void do_change_time_unit(TimeUnit const& /*tu*/) {}
	// Layer 0 of the value control is on while the LFO amplitude is not 0.
	virtual void do_check_param_highlight();

private:
	// Listener and index decide whether there is anything to bind; the control is then required,
	// while box and box listener are optional and used only as a pair.
	void bind_sub(NumParamListener* listener_ptr, int index, pengui::ControlInterface* ctrl_ptr,
	              pengui::TextBox* tb_ptr, NumParamListener* tb_listener_ptr);
	void fill_boxes();
	void show_all();
	void hide_all();

	MasterMgr* _master_ptr = nullptr;
	// Only stored and handed out by this class. The -1 of the indices means none.
	int _param_index = -1;
	// This or the amplitude index at 0 or above makes has_lfo() true; the type index alone does
	// not.
	int _per_index = -1;
	int _amp_index = -1;
	int _type_index = -1;
	bool _lfo_beat_unit_flag = true;
	// The state last evaluated for the highlight. Starting at false, it causes no call until the
	// amplitude first differs from 0.
	bool _highlight_flag = false;
	// Controls and boxes receive these listeners as raw pointers at binding, so the shares held
	// here help keep them alive while events can arrive.
	basic::SharedPtr<LfoTypeCtrlListener> _type_ctrl_listener_sptr;
	basic::SharedPtr<LfoAmpCtrlListener> _amp_ctrl_listener_sptr;
	basic::SharedPtr<LfoPerCtrlListener> _per_ctrl_listener_sptr;
	basic::SharedPtr<LfoTypeTbListener> _type_tb_listener_sptr;
	basic::SharedPtr<LfoPerTbListener> _per_tb_listener_sptr;
	basic::SharedPtr<LfoAmpTbListener> _amp_tb_listener_sptr;
	basic::SharedPtr<NumValTbListener> _val_tb_listener_sptr;
	// Also the way to the value control, through use_ci(), which is why that control has no member
	// of its own.
	NumValListenerInterface* _val_listener_ptr = nullptr;
	// Borrowed, never deleted here.
	pengui::CtrlGroupItem* _type_ctrl_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _amp_ctrl_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _per_ctrl_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _type_tb_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _amp_tb_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _per_tb_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _val_tb_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _unit_tb_cgi_ptr = nullptr;
	pengui::CtrlGroupItem* _name_tb_cgi_ptr = nullptr;
	basic::SharedPtr<pengui::TextBox> _type_tb_sptr;
	basic::SharedPtr<pengui::TextBox> _amp_tb_sptr;
	basic::SharedPtr<pengui::TextBox> _per_tb_sptr;
	basic::SharedPtr<pengui::TextBox> _val_tb_sptr;
	basic::SharedPtr<pengui::TextBox> _unit_tb_sptr;
	basic::SharedPtr<pengui::TextBox> _name_tb_sptr;
	// The type control may be any kind of control; amplitude and period must be a PotInterface.
	basic::SharedPtr<pengui::ControlInterface> _type_ctrl_sptr;
	basic::SharedPtr<pengui::PotInterface> _amp_ctrl_sptr;
	basic::SharedPtr<pengui::PotInterface> _per_ctrl_sptr;
};

}  // namespace mppi
