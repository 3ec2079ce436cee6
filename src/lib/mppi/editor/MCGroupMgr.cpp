/*
 * Manages the hidden-parameter controls that belong to one main parameter, with one slot per type,
 * and moves them in and out of a GUI group. The master, indices, controls and listeners are stored
 * first; associate_param then wires each complete slot to its hidden parameter and fills the name
 * box. At run time, select uses the master's current-manager pointer to hand the display over from
 * one manager to the next.
 */
#include "mppi/editor/MCGroupMgr.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/host/DspInterface.h"
#include "mppi/hidden/HPGuiMgrInterface.h"
#include "mppi/hidden/HPMasterMgr.h"
#include "mppi/hidden/HPMetaControlList.h"
#include "mppi/editor/MCListenerBase.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/TextBox.h"

namespace mppi
{

MCGroupMgr::~MCGroupMgr() = default;

void MCGroupMgr::set_main_param_name_tb(basic::SharedPtr<pengui::TextBox> tb_sptr)
{
	_name_tb_sptr = tb_sptr;
}

typedef brn::zlog::Debugger Dbg;

MCGroupMgr::MCGroupMgr()
{
	for (auto& slot : _slot_arr)
	{
		slot.set_parent_mgr(*this);
	}
}

void MCGroupMgr::set_master_mgr_ptr(HPMasterMgr& mgr)
{
	_master_ptr = &mgr;
	for (auto& slot : _slot_arr)
	{
		slot.set_master_mgr_ptr(&mgr);
	}
}

void MCGroupMgr::set_main_index(int index)
{
	_main_index = index;
	for (auto& slot : _slot_arr)
	{
		slot.set_main_index(index);
	}
}

// Null is accepted: select and deselect then return at once.
void MCGroupMgr::set_cgi_ptr(pengui::CtrlGroupItem* cgi_ptr)
{
	_cgi_ptr = cgi_ptr;
	for (auto& slot : _slot_arr)
	{
		slot.set_cgi_ptr(cgi_ptr);
	}
}

// Range check behind the accessors that take a type. A bad type is logged and gives null, so
// setters ignore it and getters answer -1 or null.
MCParamMgr* MCGroupMgr::find_slot(int type)
{
	if (type < 0 || type >= ParamType_NBR_ELT)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "MCGroupMgr: slot type %1% refused", type);
		return nullptr;
	}
	return &_slot_arr[size_t(type)];
}

MCParamMgr const* MCGroupMgr::find_slot(int type) const
{
	// The non-const lookup modifies nothing, so both versions can share its check and its log
	// message.
	return const_cast<MCGroupMgr*>(this)->find_slot(type);
}

void MCGroupMgr::set_index(ParamType type, int index)
{
	if (MCParamMgr* slot_ptr = find_slot(type))
	{
		slot_ptr->set_index(index);
	}
}

int MCGroupMgr::get_index(ParamType type) const
{
	MCParamMgr const* slot_ptr = find_slot(type);
	return (slot_ptr != nullptr) ? slot_ptr->get_index() : -1;
}

void MCGroupMgr::set_ctrl(ParamType type, basic::SharedPtr<pengui::ControlInterface> ctrl_sptr)
{
	if (MCParamMgr* slot_ptr = find_slot(type))
	{
		slot_ptr->set_ctrl(ctrl_sptr);
	}
}

void MCGroupMgr::set_disp_ctrl(ParamType type, basic::SharedPtr<pengui::ControlInterface> ctrl_sptr)
{
	if (MCParamMgr* slot_ptr = find_slot(type))
	{
		slot_ptr->set_disp_ctrl(ctrl_sptr);
	}
}

void MCGroupMgr::set_ctrl_listener(ParamType type, basic::SharedPtr<MCListenerBase> listener_sptr)
{
	if (MCParamMgr* slot_ptr = find_slot(type))
	{
		slot_ptr->set_ctrl_listener(listener_sptr);
	}
}

void MCGroupMgr::set_disp_listener(ParamType type, basic::SharedPtr<MCListenerBase> listener_sptr)
{
	if (MCParamMgr* slot_ptr = find_slot(type))
	{
		slot_ptr->set_disp_listener(listener_sptr);
	}
}

pengui::ControlInterface* MCGroupMgr::use_disp_ctrl(ParamType type) const
{
	MCParamMgr const* slot_ptr = find_slot(type);
	return (slot_ptr != nullptr) ? slot_ptr->use_disp_ctrl() : nullptr;
}

MCListenerBase* MCGroupMgr::use_ctrl_listener_ptr(ParamType type) const
{
	MCParamMgr const* slot_ptr = find_slot(type);
	return (slot_ptr != nullptr) ? slot_ptr->use_ctrl_listener_ptr() : nullptr;
}

MCListenerBase* MCGroupMgr::use_disp_listener_ptr(ParamType type) const
{
	MCParamMgr const* slot_ptr = find_slot(type);
	return (slot_ptr != nullptr) ? slot_ptr->use_disp_listener_ptr() : nullptr;
}

// Call once the master, main index and slots are filled in; a slot that is incomplete at this
// point is left unbound.
void MCGroupMgr::associate_param()
{
	for (auto& slot : _slot_arr)
	{
		associate_slot(slot);
	}
	if (_name_tb_sptr.get() != nullptr)
	{
		fill_name_box();
	}
}

void MCGroupMgr::associate_slot(MCParamMgr& slot)
{
	MCListenerBase* const listener_ptr = slot.use_ctrl_listener_ptr();
	if (listener_ptr == nullptr)
	{
		return;
	}
	// Done before the index and control are tested, so even a listener that stays unbound knows
	// its slot.
	listener_ptr->set_param_mgr(slot);
	pengui::ControlInterface* const ctrl_ptr = slot.use_ctrl();
	const int index = slot.get_index();
	if (index < 0 || ctrl_ptr == nullptr)
	{
		return;
	}
	HPMetaControlList* const mcl_ptr = (_master_ptr != nullptr) ? _master_ptr->use_mcl_ptr() : nullptr;
	HPGuiMgrInterface* const gui_mgr_ptr = (_master_ptr != nullptr) ? _master_ptr->use_mgr_ptr() : nullptr;
	// Everything below relies on this test: the command pointer is dereferenced, and the index
	// addresses both the control list and the parameters. With 10 of each, index 9 passes and 10
	// is refused. The index is known not to be negative here, so the cast to size_t cannot wrap.
	if (mcl_ptr == nullptr || gui_mgr_ptr == nullptr || _master_ptr->use_cmd_ptr() == nullptr
	    || size_t(index) >= mcl_ptr->size() || index >= gui_mgr_ptr->get_nbr_param())
	{
		BRN_ZLOG(Dbg::Level_ERROR, "MCGroupMgr: hidden parameter %1% cannot be bound", index);
		return;
	}
	ctrl_ptr->push_back_listener(listener_ptr);
	listener_ptr->set_cmd(*_master_ptr->use_cmd_ptr());
	listener_ptr->set_meta_list(*mcl_ptr);
	// Comes before connect, so the listener already has its parameter when the list receives it.
	listener_ptr->associate_param(index, gui_mgr_ptr->use_param_ref(index));
	// The display pair is optional and needs both halves. It is not passed to the list's connect,
	// which takes the main control and listener.
	MCListenerBase* const disp_listener_ptr = slot.use_disp_listener_ptr();
	if (slot.use_disp_ctrl() != nullptr && disp_listener_ptr != nullptr)
	{
		disp_listener_ptr->set_param_mgr(slot);
		slot.use_disp_ctrl()->push_back_listener_unique(disp_listener_ptr);
	}
	(*mcl_ptr)[size_t(index)].connect(*ctrl_ptr, *listener_ptr);
	// Comes last so that the slot's own setup finds the wiring done; slots that returned early
	// never reach it.
	slot.post_init();
}

void MCGroupMgr::fill_name_box()
{
	DspInterface* const dsp_ptr = (_master_ptr != nullptr) ? _master_ptr->use_dsp_ptr() : nullptr;
	// On failure the box keeps its previous text.
	if (dsp_ptr == nullptr || _main_index < 0 || _main_index >= dsp_ptr->get_nbr_param())
	{
		BRN_ZLOG(Dbg::Level_ERROR, "MCGroupMgr: no name for parameter %1%", _main_index);
		return;
	}
	char txt[128] = {};
	dsp_ptr->get_param_ref(_main_index).get_name(txt, sizeof(txt));
	_name_tb_sptr->set_text(txt);
}

void MCGroupMgr::select()
{
	// Selecting the current manager again does nothing, which avoids adding its controls to the
	// group twice.
	if (_cgi_ptr == nullptr || _master_ptr == nullptr || _master_ptr->use_current_mgr_ptr() == this)
	{
		return;
	}
	NumParamMgrInterface2* const cur_ptr = _master_ptr->use_current_mgr_ptr();
	if (cur_ptr != nullptr)
	{
		// The outgoing manager removes its controls before this one adds its own, so the two sets
		// do not mix.
		cur_ptr->deselect();
	}
	_master_ptr->set_current_mgr_ptr(this);
	auto show = [this] (pengui::ControlInterface* ctrl_ptr)
	{
		if (ctrl_ptr != nullptr)
		{
			_cgi_ptr->push_back(*ctrl_ptr);
			ctrl_ptr->refresh_display();
		}
	};
	for (auto& slot : _slot_arr)
	{
		show(slot.use_ctrl());
		show(slot.use_disp_ctrl());
	}
	show(_name_tb_sptr.get());
	// Done once, after all the controls have joined the group, rather than for each addition.
	_cgi_ptr->refresh_child_coord();
	_cgi_ptr->invalidate_all();
	if (_slot_arr[ParamType_SRC].use_ctrl() != nullptr)
	{
		_slot_arr[ParamType_SRC].use_ctrl()->activate();
	}
}

// Undoes the additions made by select but leaves the master's current-manager pointer alone;
// select replaces it.
void MCGroupMgr::deselect()
{
	if (_cgi_ptr == nullptr)
	{
		return;
	}
	auto hide = [this] (pengui::ControlInterface* ctrl_ptr)
	{
		if (ctrl_ptr != nullptr)
		{
			// Deactivated while still a member of the group, then removed.
			ctrl_ptr->deactivate();
			_cgi_ptr->erase(*ctrl_ptr);
		}
	};
	for (auto& slot : _slot_arr)
	{
		hide(slot.use_ctrl());
		hide(slot.use_disp_ctrl());
	}
	// The name box is only removed, without the deactivation that the slot controls get.
	if (_name_tb_sptr.get() != nullptr)
	{
		_cgi_ptr->erase(*_name_tb_sptr);
	}
	_cgi_ptr->invalidate_all();
}

// Passes the request up to the parent; without a parent it is dropped.
void MCGroupMgr::check_param_highlight()
{
	if (_parent_ptr != nullptr)
	{
		_parent_ptr->check_param_highlight();
	}
}

}  // namespace mppi
