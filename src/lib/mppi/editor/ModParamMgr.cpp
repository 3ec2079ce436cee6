/*
 * Switches a panel's read-out from one sub-parameter to another. select() fills this manager's
 * boxes, has the master's current manager deselect itself, registers this one with the master and
 * then shows the boxes in their groups. deselect() undoes the showing. The master's
 * current-manager pointer is the state the managers share, and the order in which select() reads
 * and replaces it decides which boxes are hidden and shown. Texts come from the parameter bound to
 * the knob listener.
 */
#include "mppi/editor/ModParamMgr.h"

#include "basic/str_fnc.h"
#include "mppi/editor/MasterMgr2.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/editor/NumParamListenerBase.h"
#include "mppi/editor/group_show.h"
#include "mppi/editor/val_box_txt.h"

#include <algorithm>
#include <cstring>

namespace mppi
{

ModParamMgr::ModParamMgr() = default;
ModParamMgr::~ModParamMgr() = default;

void ModParamMgr::set_ctrl(basic::SharedPtr<pengui::ControlInterface> ctrl_sptr)
{
	_ctrl_sptr = ctrl_sptr;
}

void ModParamMgr::set_tb_name(basic::SharedPtr<pengui::TextBox> tb_sptr)
{
	_tb_name_sptr = tb_sptr;
}

void ModParamMgr::set_tb_val(basic::SharedPtr<pengui::TextBox> tb_sptr)
{
	_tb_val_sptr = tb_sptr;
}

void ModParamMgr::set_tb_unit(basic::SharedPtr<pengui::TextBox> tb_sptr)
{
	_tb_unit_sptr = tb_sptr;
}

void ModParamMgr::set_ctrl_listener(basic::SharedPtr<NumParamListenerBase> listener_sptr)
{
	_ctrl_listener_sptr = listener_sptr;
}

void ModParamMgr::set_tb_val_listener(basic::SharedPtr<NumParamListenerBase> listener_sptr)
{
	_tb_val_listener_sptr = listener_sptr;
}

void ModParamMgr::set_optional_mgr(basic::SharedPtr<NumParamMgrInterface2> const& mgr_sptr)
{
	_optional_mgr_sptr = mgr_sptr;
}

void ModParamMgr::select()
{
	// Read before set_current_mgr_ptr() overwrites it. The later tests need the manager that was
	// current on entry; without a master it is null and the boxes are shown on each call.
	NumParamMgrInterface2* const cur_ptr = (_master_ptr != nullptr) ? _master_ptr->use_current_mgr_ptr() : nullptr;
	fill_boxes();
	if (cur_ptr != nullptr && cur_ptr != this)
	{
		// Comes before the showing below, so a box that both managers hold ends up shown, not
		// hidden.
		cur_ptr->deselect();
	}
	if (_master_ptr != nullptr)
	{
		_master_ptr->set_current_mgr_ptr(this);
	}
	// Touching the same knob again only refreshes the texts, since its boxes are already in their
	// groups.
	if (cur_ptr != this)
	{
		show_in_group(_tb_name_sptr.get(), _tb_name_cgi_ptr);
		show_in_group(_tb_val_sptr.get(), _tb_val_cgi_ptr);
		show_in_group(_tb_unit_sptr.get(), _tb_unit_cgi_ptr);
	}
	if (_optional_mgr_sptr.get() != nullptr)
	{
		_optional_mgr_sptr->select();
	}
}

void ModParamMgr::deselect()
{
	// The knob is released only if its group was set. The master still names this manager
	// afterwards; select() of the next one replaces it.
	if (_ctrl_sptr.get() != nullptr && _ctrl_cgi_ptr != nullptr)
	{
		_ctrl_sptr->deactivate();
		_ctrl_sptr->refresh_display();
	}
	hide_from_group(_tb_name_sptr.get(), _tb_name_cgi_ptr);
	hide_from_group(_tb_val_sptr.get(), _tb_val_cgi_ptr);
	hide_from_group(_tb_unit_sptr.get(), _tb_unit_cgi_ptr);
	if (_optional_mgr_sptr.get() != nullptr)
	{
		_optional_mgr_sptr->deselect();
	}
}

void ModParamMgr::check_param_highlight()
{
	if (_parent_ptr != nullptr)
	{
		_parent_ptr->check_param_highlight();
	}
}

// Texts need a bound knob listener; without one the boxes keep theirs.
void ModParamMgr::fill_boxes()
{
	NumParamListenerBase* const listener_ptr = _ctrl_listener_sptr.get();
	if (listener_ptr == nullptr || listener_ptr->get_param_index() < 0)
	{
		return;
	}
	NormalizedParamInterface const& param = listener_ptr->use_param();
	if (_tb_name_sptr.get() != nullptr)
	{
		fill_name_box(*_tb_name_sptr);
	}
	if (_tb_unit_sptr.get() != nullptr)
	{
		// Zero-filled, so the text is empty if get_unit() writes nothing.
		char txt[VAL_BOX_TXT_LEN] = {};
		param.get_unit(txt, VAL_BOX_TXT_LEN);
		_tb_unit_sptr->set_text(txt);
	}
	if (_tb_val_sptr.get() != nullptr)
	{
		show_cur_val(*_tb_val_sptr, param);
	}
}

// Sub-parameter names are the main name, " LFO " or " ADSR " and a short
// name: the box shows the short name alone. A main parameter the editor
// does not show counts as an empty name.
void ModParamMgr::fill_name_box(pengui::TextBox& tb) const
{
	char sub_name[VAL_BOX_TXT_LEN] = {};
	_ctrl_listener_sptr->use_param().get_name(sub_name, VAL_BOX_TXT_LEN);
	char main_name[VAL_BOX_TXT_LEN] = {};
	MetaControlList* const mcl_ptr = (_master_ptr != nullptr) ? _master_ptr->use_mcl_ptr() : nullptr;
	if (mcl_ptr != nullptr && _main_index >= 0 && size_t(_main_index) < mcl_ptr->size())
	{
		MetaControl const& meta = (*mcl_ptr)[size_t(_main_index)];
		if (meta.is_connected() && meta.use_listener()->get_param_index() >= 0)
		{
			meta.use_param().get_name(main_name, VAL_BOX_TXT_LEN);
		}
	}
	const long sub_len = long(std::strlen(sub_name));
	// The main name is skipped by length, without comparing, so that an "LFO" inside it is not
	// taken for the separator. The minimum stops at the terminator when the main name is the
	// longer one.
	const char* rest_ptr = sub_name + std::min(long(std::strlen(main_name)), sub_len);
	const long lfo_pos = basic::search_str_ci("LFO", rest_ptr);
	const long adsr_pos = basic::search_str_ci("ADSR", rest_ptr);
	const long rest_len = long(std::strlen(rest_ptr));
	if (lfo_pos >= 0)
	{
		// Skips "LFO" and the space after it. With main name "Cutoff" and sub-name "Cutoff LFO
		// Rate" the rest is " LFO Rate", the match is at 1, and 1 + 4 = 5 leaves "Rate". For a
		// bare " LFO" the minimum gives 4, an empty text.
		rest_ptr += std::min(lfo_pos + 4, rest_len);
	}
	else if (adsr_pos >= 0)
	{
		rest_ptr += std::min(adsr_pos + 5, rest_len);
	}
	tb.set_text(rest_ptr);
}

}  // namespace mppi
