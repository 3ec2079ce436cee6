/*
 * Keeps one sub-manager per type for a main parameter and wires its control, value box and
 * listeners to the host parameter at its index. The master, indexes, controls and listeners are
 * handed in first; associate_param() then reads them back through the sub-managers and binds them.
 * After that, select() shows the controls in their groups and activates the first. The per-type
 * setters go through find_sub(), which refuses a type out of range with a log line.
 */
#include "mppi/editor/ModPanelMgrBase.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/host/DspInterface.h"
#include "mppi/editor/MasterMgr2.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/editor/NumParamListenerBase.h"
#include "mppi/params/TimeUnitUpdatableInterface.h"
#include "mppi/editor/group_show.h"
#include "pengui/ControlInterface.h"
#include "pengui/TextBox.h"

namespace mppi
{

typedef brn::zlog::Debugger Dbg;

// nbr_types must not be negative: the cast to size_t would turn -1 into a huge count.
ModPanelMgrBase::ModPanelMgrBase(int nbr_types, const char* name_0)
:	_name_0(name_0)
,	_sub_arr(size_t(nbr_types))
{
	for (auto& sub : _sub_arr)
	{
		sub.set_parent_mgr(this);
	}
}

void ModPanelMgrBase::set_master_mgr_ptr(MasterMgr2* mgr_ptr)
{
	_master_ptr = mgr_ptr;
	for (auto& sub : _sub_arr)
	{
		sub.set_master_mgr_ptr(mgr_ptr);
	}
}

void ModPanelMgrBase::set_main_index(int index)
{
	_main_index = index;
	for (auto& sub : _sub_arr)
	{
		sub.set_main_index(index);
	}
}

// Null means the type was refused and logged, and the per-type setters then change nothing. With 3
// types, 0 to 2 are found, while -1 and 3 are refused.
ModParamMgr* ModPanelMgrBase::find_sub(int type)
{
	if (type < 0 || type >= get_nbr_types())
	{
		BRN_ZLOG(Dbg::Level_ERROR, "%1%: type %2% refused", _name_0, type);
		return nullptr;
	}
	return &_sub_arr[size_t(type)];
}

// Casting const away lets both versions share one range check; the lookup changes no member, and
// the result is const again.
ModParamMgr const* ModPanelMgrBase::find_sub(int type) const
{
	return const_cast<ModPanelMgrBase*>(this)->find_sub(type);
}

void ModPanelMgrBase::set_index(int type, int index)
{
	if (ModParamMgr* sub_ptr = find_sub(type))
	{
		sub_ptr->set_index(index);
	}
}

int ModPanelMgrBase::get_index(int type) const
{
	ModParamMgr const* sub_ptr = find_sub(type);
	return (sub_ptr != nullptr) ? sub_ptr->get_index() : -1;
}

void ModPanelMgrBase::set_ctrl(int type, basic::SharedPtr<pengui::ControlInterface> ctrl_sptr)
{
	if (ModParamMgr* sub_ptr = find_sub(type))
	{
		sub_ptr->set_ctrl(ctrl_sptr);
	}
}

void ModPanelMgrBase::set_tb_name(int type, basic::SharedPtr<pengui::TextBox> tb_sptr)
{
	if (ModParamMgr* sub_ptr = find_sub(type))
	{
		sub_ptr->set_tb_name(tb_sptr);
	}
}

void ModPanelMgrBase::set_tb_val(int type, basic::SharedPtr<pengui::TextBox> tb_sptr)
{
	if (ModParamMgr* sub_ptr = find_sub(type))
	{
		sub_ptr->set_tb_val(tb_sptr);
	}
}

void ModPanelMgrBase::set_tb_unit(int type, basic::SharedPtr<pengui::TextBox> tb_sptr)
{
	if (ModParamMgr* sub_ptr = find_sub(type))
	{
		sub_ptr->set_tb_unit(tb_sptr);
	}
}

void ModPanelMgrBase::set_ctrl_listener(int type, basic::SharedPtr<NumParamListenerBase> listener_sptr)
{
	if (ModParamMgr* sub_ptr = find_sub(type))
	{
		sub_ptr->set_ctrl_listener(listener_sptr);
	}
}

void ModPanelMgrBase::set_tb_val_listener(int type, basic::SharedPtr<NumParamListenerBase> listener_sptr)
{
	if (ModParamMgr* sub_ptr = find_sub(type))
	{
		sub_ptr->set_tb_val_listener(listener_sptr);
	}
}

void ModPanelMgrBase::set_ctrl_cgi_ptr(int type, pengui::CtrlGroupItem* cgi_ptr)
{
	if (ModParamMgr* sub_ptr = find_sub(type))
	{
		sub_ptr->set_ctrl_cgi_ptr(cgi_ptr);
	}
}

void ModPanelMgrBase::set_tb_name_cgi_ptr(int type, pengui::CtrlGroupItem* cgi_ptr)
{
	if (ModParamMgr* sub_ptr = find_sub(type))
	{
		sub_ptr->set_tb_name_cgi_ptr(cgi_ptr);
	}
}

void ModPanelMgrBase::set_tb_val_cgi_ptr(int type, pengui::CtrlGroupItem* cgi_ptr)
{
	if (ModParamMgr* sub_ptr = find_sub(type))
	{
		sub_ptr->set_tb_val_cgi_ptr(cgi_ptr);
	}
}

void ModPanelMgrBase::set_tb_unit_cgi_ptr(int type, pengui::CtrlGroupItem* cgi_ptr)
{
	if (ModParamMgr* sub_ptr = find_sub(type))
	{
		sub_ptr->set_tb_unit_cgi_ptr(cgi_ptr);
	}
}

ModParamMgr* ModPanelMgrBase::use_sub_mgr(int type)
{
	return find_sub(type);
}

NumParamListenerBase* ModPanelMgrBase::use_ctrl_listener(int type) const
{
	ModParamMgr const* sub_ptr = find_sub(type);
	return (sub_ptr != nullptr) ? sub_ptr->use_ctrl_listener() : nullptr;
}

void ModPanelMgrBase::associate_param()
{
	for (auto& sub : _sub_arr)
	{
		associate_type(sub);
	}
}

// Binds as far as the given pieces allow: a listener alone gets its sub-manager, while the rest
// also needs a control, an index and the master's parts.
void ModPanelMgrBase::associate_type(ModParamMgr& sub)
{
	NumParamListenerBase* const listener_ptr = sub.use_ctrl_listener();
	if (listener_ptr == nullptr)
	{
		return;
	}
	// Even an unshown type's listener selects its sub-manager.
	listener_ptr->set_mgr(sub);
	pengui::ControlInterface* const ctrl_ptr = sub.use_ctrl();
	const int index = sub.get_index();
	if (index < 0 || ctrl_ptr == nullptr)
	{
		return;
	}
	MetaControlList* const mcl_ptr = (_master_ptr != nullptr) ? _master_ptr->use_mcl_ptr() : nullptr;
	DspInterface* const dsp_ptr = (_master_ptr != nullptr) ? _master_ptr->use_dsp() : nullptr;
	// The index must fit both lists: with 40 meta controls and 32 DSP parameters, 31 is bound and
	// 32 is refused. The null tests come first because the sizes are read through those pointers.
	if (mcl_ptr == nullptr || dsp_ptr == nullptr || _master_ptr->use_host_gui_ptr() == nullptr
	    || size_t(index) >= mcl_ptr->size()
	    || index >= dsp_ptr->get_nbr_param())
	{
		BRN_ZLOG(Dbg::Level_ERROR, "%1%: parameter %2% cannot be bound", _name_0, index);
		return;
	}
	// Attached before connect() below, which sets the control's listener only if get_listener()
	// gives a different one.
	ctrl_ptr->push_back_listener(listener_ptr);
	listener_ptr->set_host(*_master_ptr->use_host_gui_ptr());
	listener_ptr->set_meta_list(*mcl_ptr);
	listener_ptr->associate_param(index, dsp_ptr->get_param_ref(index));
	NumParamListenerBase* const tb_listener_ptr = sub.use_tb_val_listener();
	// The box listener gets its sub-manager before the box can send it an event. Without a box or
	// its listener, the control is still connected below.
	if (sub.use_tb_val() != nullptr && tb_listener_ptr != nullptr)
	{
		tb_listener_ptr->set_mgr(sub);
		sub.use_tb_val()->push_back_listener_unique(tb_listener_ptr);
	}
	(*mcl_ptr)[size_t(index)].connect(*ctrl_ptr, *listener_ptr);
}

void ModPanelMgrBase::select()
{
	for (auto& sub : _sub_arr)
	{
		show_in_group(sub.use_ctrl(), sub.use_ctrl_cgi_ptr());
	}
	// Done after the controls are shown; a panel with no types, or no control for type 0,
	// activates nothing.
	pengui::ControlInterface* const first_ptr = _sub_arr.empty() ? nullptr : _sub_arr[0].use_ctrl();
	if (first_ptr != nullptr)
	{
		first_ptr->activate();
	}
}

void ModPanelMgrBase::check_param_highlight()
{
	if (_parent_ptr != nullptr)
	{
		_parent_ptr->check_param_highlight();
	}
}

// The type must be in range, as it indexes the array without find_sub(). A control without a group
// item is left as it is, not even deactivated.
void ModPanelMgrBase::hide_ctrl(int type)
{
	ModParamMgr& sub = _sub_arr[size_t(type)];
	pengui::ControlInterface* const ctrl_ptr = sub.use_ctrl();
	if (ctrl_ptr != nullptr && sub.use_ctrl_cgi_ptr() != nullptr)
	{
		ctrl_ptr->deactivate();
		hide_from_group(ctrl_ptr, sub.use_ctrl_cgi_ptr());
	}
}

// Needs a type in range, like hide_ctrl(); the control itself is not touched.
void ModPanelMgrBase::hide_boxes(int type)
{
	ModParamMgr& sub = _sub_arr[size_t(type)];
	hide_from_group(sub.use_tb_name(), sub.use_tb_name_cgi_ptr());
	hide_from_group(sub.use_tb_val(), sub.use_tb_val_cgi_ptr());
	hide_from_group(sub.use_tb_unit(), sub.use_tb_unit_cgi_ptr());
}

void ModPanelMgrBase::change_time_unit_of(int type, TimeUnit const& tu)
{
	ModParamMgr const* sub_ptr = find_sub(type);
	// A dynamic_cast of a null pointer gives null, so a missing listener and one that takes no
	// time unit are both skipped.
	auto* tu_ptr = (sub_ptr != nullptr)
		? dynamic_cast<TimeUnitUpdatableInterface*>(sub_ptr->use_ctrl_listener())
		: nullptr;
	if (tu_ptr != nullptr)
	{
		tu_ptr->change_time_unit(tu);
	}
}

}  // namespace mppi
