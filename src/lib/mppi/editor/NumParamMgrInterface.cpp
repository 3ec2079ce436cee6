/*
 * Binds a numeric parameter's LFO controls to the host's parameters and swaps its controls and
 * boxes in and out of the panel. The setters come first, then associate_param() connects
 * listeners, parameters and the meta control list. After that select() and deselect() hand the
 * panel from one manager to the next through the master's current-manager pointer. Time unit
 * changes and the LFO highlight act on listeners that are already bound, which is why the
 * parameter index is tested before a parameter is used.
 */
#include "mppi/editor/NumParamMgrInterface.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/host/DspInterface.h"
#include "mppi/editor/LfoAmpCtrlListener.h"
#include "mppi/editor/LfoAmpTbListener.h"
#include "mppi/editor/LfoPerCtrlListener.h"
#include "mppi/editor/LfoPerTbListener.h"
#include "mppi/editor/LfoTypeCtrlListener.h"
#include "mppi/editor/LfoTypeTbListener.h"
#include "mppi/editor/MasterMgr.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/editor/NumValListenerInterface.h"
#include "mppi/editor/NumValTbListener.h"
#include "mppi/params/TimeUnit.h"
#include "mppi/editor/group_show.h"
#include "mppi/editor/val_box_txt.h"
#include "pengui/PotInterface.h"

#include <cmath>

namespace mppi
{

NumParamMgrInterface::~NumParamMgrInterface() = default;

void NumParamMgrInterface::set_num_val_listener(NumValListenerInterface* listener_ptr)
{
	// Null is accepted and leaves the manager without a value listener: texts, unit and highlight
	// are then left alone. A listener replaced here is not told.
	_val_listener_ptr = listener_ptr;
	if (listener_ptr != nullptr)
	{
		listener_ptr->set_num_param_mgr(*this);
	}
}

void NumParamMgrInterface::set_lfo_type_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr) { _type_tb_sptr = tb_sptr; }
void NumParamMgrInterface::set_lfo_amp_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr) { _amp_tb_sptr = tb_sptr; }
void NumParamMgrInterface::set_lfo_per_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr) { _per_tb_sptr = tb_sptr; }
void NumParamMgrInterface::set_num_val_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr) { _val_tb_sptr = tb_sptr; }
void NumParamMgrInterface::set_num_unit_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr) { _unit_tb_sptr = tb_sptr; }
void NumParamMgrInterface::set_num_name_tb_sptr(basic::SharedPtr<pengui::TextBox> tb_sptr) { _name_tb_sptr = tb_sptr; }

void NumParamMgrInterface::set_lfo_type_ctrl_sptr(basic::SharedPtr<pengui::ControlInterface> ctrl_sptr)
{
	_type_ctrl_sptr = ctrl_sptr;
}

void NumParamMgrInterface::set_lfo_amp_ctrl_sptr(basic::SharedPtr<pengui::PotInterface> ctrl_sptr)
{
	_amp_ctrl_sptr = ctrl_sptr;
}

void NumParamMgrInterface::set_lfo_per_ctrl_sptr(basic::SharedPtr<pengui::PotInterface> ctrl_sptr)
{
	_per_ctrl_sptr = ctrl_sptr;
}

namespace
{

// Stores a listener and makes the manager its own.
template <class L>
void take_listener(basic::SharedPtr<L>& held, basic::SharedPtr<L> const& given, NumParamMgrInterface& mgr)
{
	// Null empties the slot. Only the new listener is told of its manager; a replaced one keeps
	// the pointer it had.
	held = given;
	if (given.get() != nullptr)
	{
		given->set_num_param_mgr(mgr);
	}
}

}  // namespace

void NumParamMgrInterface::set_lfo_type_ctrl_listener_sptr(basic::SharedPtr<LfoTypeCtrlListener> listener_sptr)
{
	take_listener(_type_ctrl_listener_sptr, listener_sptr, *this);
}

void NumParamMgrInterface::set_lfo_amp_ctrl_listener_sptr(basic::SharedPtr<LfoAmpCtrlListener> listener_sptr)
{
	take_listener(_amp_ctrl_listener_sptr, listener_sptr, *this);
}

void NumParamMgrInterface::set_lfo_per_ctrl_listener_sptr(basic::SharedPtr<LfoPerCtrlListener> listener_sptr)
{
	take_listener(_per_ctrl_listener_sptr, listener_sptr, *this);
}

void NumParamMgrInterface::set_lfo_type_tb_listener_sptr(basic::SharedPtr<LfoTypeTbListener> listener_sptr)
{
	take_listener(_type_tb_listener_sptr, listener_sptr, *this);
}

void NumParamMgrInterface::set_lfo_per_tb_listener_sptr(basic::SharedPtr<LfoPerTbListener> listener_sptr)
{
	take_listener(_per_tb_listener_sptr, listener_sptr, *this);
}

void NumParamMgrInterface::set_lfo_amp_tb_listener_sptr(basic::SharedPtr<LfoAmpTbListener> listener_sptr)
{
	take_listener(_amp_tb_listener_sptr, listener_sptr, *this);
}

void NumParamMgrInterface::set_num_val_tb_listener_sptr(basic::SharedPtr<NumValTbListener> listener_sptr)
{
	take_listener(_val_tb_listener_sptr, listener_sptr, *this);
}

// Needs the master, indices, controls and listeners set beforehand, since what is missing at this
// moment is not bound later by itself. Only the three LFO parameters are bound here; the value
// parameter's own index is not used.
void NumParamMgrInterface::associate_param()
{
	bind_sub(_type_ctrl_listener_sptr.get(), _type_index, _type_ctrl_sptr.get(), _type_tb_sptr.get(),
	         _type_tb_listener_sptr.get());
	bind_sub(_amp_ctrl_listener_sptr.get(), _amp_index, _amp_ctrl_sptr.get(), _amp_tb_sptr.get(),
	         _amp_tb_listener_sptr.get());
	bind_sub(_per_ctrl_listener_sptr.get(), _per_index, _per_ctrl_sptr.get(), _per_tb_sptr.get(),
	         _per_tb_listener_sptr.get());
	do_associate_param();
	if (_val_tb_sptr.get() != nullptr && _val_tb_listener_sptr.get() != nullptr)
	{
		_val_tb_sptr->push_back_listener(_val_tb_listener_sptr.get());
	}
}

void NumParamMgrInterface::bind_sub(NumParamListener* listener_ptr, int index, pengui::ControlInterface* ctrl_ptr,
                                    pengui::TextBox* tb_ptr, NumParamListener* tb_listener_ptr)
{
	// A missing listener or a negative index means the parameter has no such LFO part, which is
	// normal and so is not logged.
	if (listener_ptr == nullptr || index < 0)
	{
		return;
	}
	// Without a master both pointers become null, and the test below then stops before it reaches
	// _master_ptr->use_host_gui_ptr().
	MetaControlList* const mcl_ptr = (_master_ptr != nullptr) ? _master_ptr->use_mcl_ptr() : nullptr;
	DspInterface* const dsp_ptr = (_master_ptr != nullptr) ? _master_ptr->use_dsp() : nullptr;
	// Everything is checked before the first connection, so a refused parameter is never left half
	// bound. The index must lie within both lists: with 10 entries in the control list and 12
	// parameters, 9 passes and 10 is refused.
	if (ctrl_ptr == nullptr || mcl_ptr == nullptr || dsp_ptr == nullptr
	    || _master_ptr->use_host_gui_ptr() == nullptr || size_t(index) >= mcl_ptr->size()
	    || index >= dsp_ptr->get_nbr_param())
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "NumParamMgrInterface: parameter %1% cannot be bound", index);
		return;
	}
	ctrl_ptr->push_back_listener_unique(listener_ptr);
	listener_ptr->set_host(*_master_ptr->use_host_gui_ptr());
	listener_ptr->set_meta_list(*mcl_ptr);
	listener_ptr->associate_param(index, dsp_ptr->get_param_ref(index));
	// The text box is optional: without it or its listener the control is still bound.
	if (tb_ptr != nullptr && tb_listener_ptr != nullptr)
	{
		tb_ptr->push_back_listener_unique(tb_listener_ptr);
	}
	(*mcl_ptr)[size_t(index)].connect(*ctrl_ptr, *listener_ptr);
}

void NumParamMgrInterface::fill_boxes()
{
	// An unbound value listener has no parameter to read, so the boxes keep their texts.
	if (_val_listener_ptr == nullptr || _val_listener_ptr->get_param_index() < 0)
	{
		return;
	}
	NormalizedParamInterface const& param = _val_listener_ptr->use_param();
	char txt[VAL_BOX_TXT_LEN] = {};
	if (_name_tb_sptr.get() != nullptr)
	{
		param.get_name(txt, VAL_BOX_TXT_LEN);
		_name_tb_sptr->set_text(txt);
	}
	if (_unit_tb_sptr.get() != nullptr)
	{
		param.get_unit(txt, VAL_BOX_TXT_LEN);
		_unit_tb_sptr->set_text(txt);
	}
	if (_val_tb_sptr.get() != nullptr)
	{
		show_cur_val(*_val_tb_sptr, param);
	}
}

void NumParamMgrInterface::select()
{
	// Taken before the master is updated, because both tests below compare with the manager that
	// was current on entry.
	NumParamMgrInterface* const cur_ptr = (_master_ptr != nullptr) ? _master_ptr->use_current_mgr_ptr() : nullptr;
	fill_boxes();
	if (cur_ptr != nullptr && cur_ptr != this)
	{
		// Must run while the master still names the old manager: deselect() returns at once for
		// one that is not current, and its controls would stay on the panel.
		cur_ptr->deselect();
	}
	// The derived class's hook runs after the old manager has left and before the master names
	// this one.
	do_select();
	if (_master_ptr != nullptr)
	{
		_master_ptr->set_current_mgr_ptr(this);
	}
	// Selecting the current manager again refreshes the texts and runs the hook but leaves the
	// groups as they are. Without a master cur_ptr is null, so the showing is repeated on each
	// call.
	if (cur_ptr != this)
	{
		show_all();
	}
}

// Pairs each control or box with its own group. Keep the list in step with hide_all(): an item
// shown here but not hidden there would stay when another manager is selected.
void NumParamMgrInterface::show_all()
{
	show_in_group(_type_ctrl_sptr.get(), _type_ctrl_cgi_ptr);
	show_in_group(_amp_ctrl_sptr.get(), _amp_ctrl_cgi_ptr);
	show_in_group(_per_ctrl_sptr.get(), _per_ctrl_cgi_ptr);
	show_in_group(_type_tb_sptr.get(), _type_tb_cgi_ptr);
	show_in_group(_amp_tb_sptr.get(), _amp_tb_cgi_ptr);
	show_in_group(_per_tb_sptr.get(), _per_tb_cgi_ptr);
	show_in_group(_val_tb_sptr.get(), _val_tb_cgi_ptr);
	show_in_group(_unit_tb_sptr.get(), _unit_tb_cgi_ptr);
	show_in_group(_name_tb_sptr.get(), _name_tb_cgi_ptr);
}

void NumParamMgrInterface::deselect()
{
	// Without a master there is no current manager, so nothing is hidden. The pointer itself is
	// not cleared here; the next select() replaces it.
	if (_master_ptr == nullptr || _master_ptr->use_current_mgr_ptr() != this)
	{
		return;
	}
	hide_all();
	// The value control is not held by this class and is reached through its listener.
	pengui::ControlInterface* const ctrl_ptr = (_val_listener_ptr != nullptr) ? _val_listener_ptr->use_ci() : nullptr;
	if (ctrl_ptr != nullptr)
	{
		ctrl_ptr->deactivate();
		ctrl_ptr->refresh_display();
	}
}

void NumParamMgrInterface::hide_all()
{
	hide_from_group(_type_ctrl_sptr.get(), _type_ctrl_cgi_ptr);
	hide_from_group(_amp_ctrl_sptr.get(), _amp_ctrl_cgi_ptr);
	hide_from_group(_per_ctrl_sptr.get(), _per_ctrl_cgi_ptr);
	hide_from_group(_type_tb_sptr.get(), _type_tb_cgi_ptr);
	hide_from_group(_amp_tb_sptr.get(), _amp_tb_cgi_ptr);
	hide_from_group(_per_tb_sptr.get(), _per_tb_cgi_ptr);
	hide_from_group(_val_tb_sptr.get(), _val_tb_cgi_ptr);
	hide_from_group(_unit_tb_sptr.get(), _unit_tb_cgi_ptr);
	hide_from_group(_name_tb_sptr.get(), _name_tb_cgi_ptr);
}

void NumParamMgrInterface::change_time_unit(TimeUnit const& tu)
{
	LfoPerCtrlListener* const per_ptr = _per_ctrl_listener_sptr.get();
	if (has_lfo() && per_ptr != nullptr)
	{
		// The flag matters only for beats: with it false, beats turn the unit display off, while
		// any other unit turns it on whatever the flag says. Set before the change of unit is
		// passed on.
		per_ptr->activate_unit_display(tu.get_unit() != TimeUnit::UnitType_BEAT || _lfo_beat_unit_flag);
		per_ptr->change_time_unit(tu);
		if (_per_ctrl_sptr.get() != nullptr)
		{
			_per_ctrl_sptr->refresh_display();
		}
	}
	// The unit text is read again from the parameter, after the period listener has been handled.
	if (_unit_tb_sptr.get() != nullptr && _val_listener_ptr != nullptr && _val_listener_ptr->get_param_index() >= 0)
	{
		char txt[VAL_BOX_TXT_LEN] = {};
		_val_listener_ptr->use_param().get_unit(txt, VAL_BOX_TXT_LEN);
		_unit_tb_sptr->set_text(txt);
	}
	do_change_time_unit(tu);
}

void NumParamMgrInterface::do_check_param_highlight()
{
	if (_val_listener_ptr == nullptr)
	{
		return;
	}
	LfoAmpCtrlListener* const amp_ptr = _amp_ctrl_listener_sptr.get();
	// The index is tested first, as an unbound listener has no parameter to read. The magnitude
	// counts, so -0.2 lights the layer, while 0 or a rounding residue such as 5e-10 does not.
	const bool on = amp_ptr != nullptr && amp_ptr->get_param_index() >= 0
	             && std::fabs(amp_ptr->use_param().get_val()) >= 1e-9;
	// The control is called only when the state changes. A second call with amplitude 0.3 after
	// one with 0.2 does nothing.
	if (on != _highlight_flag)
	{
		pengui::ControlInterface* const ctrl_ptr = _val_listener_ptr->use_ci();
		if (ctrl_ptr != nullptr)
		{
			ctrl_ptr->highlight(0, on);
		}
		_highlight_flag = on;
	}
}

}  // namespace mppi
