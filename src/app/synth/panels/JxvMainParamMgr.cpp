/*
 * Forwards what the base manager receives (index, association, time unit, selection) to the LFO
 * and envelope panels, and lends shared editor widgets to the selected knob. On selection,
 * do_select_pre hooks up the scope and the copy and paste buttons, and do_select then selects the
 * panels; do_deselect undoes both. Highlighting is separate: it reads the panels' current depth
 * and amount whenever it is asked for.
 */
#include "synth/panels/JxvMainParamMgr.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/editor/NumParamListenerBase.h"
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "synth/engine/OscilloMgrInterface.h"

#include <cmath>

namespace
{

// The inner master managers carry the editor's context, never its current
// manager: each panel keeps its own.
void copy_context(mppi::MasterMgr2& inner, mppi::MasterMgr2 const& master)
{
	// set_dsp takes an object, not a pointer, so without a DSP the inner manager keeps the one it
	// had.
	if (master.use_dsp() != nullptr)
	{
		inner.set_dsp(*master.use_dsp());
	}
	inner.set_host_gui_ptr(master.use_host_gui_ptr());
	inner.set_mcl_ptr(master.use_mcl_ptr());
	inner.set_current_mgr_ptr(nullptr);
}

// The plain value of a bound sub-control's parameter, narrowed as stored.
bool read_sub_val(mppi::NumParamListenerBase const* listener_ptr, float& val)
{
	if (listener_ptr == nullptr || listener_ptr->get_param_index() < 0)
	{
		return false;
	}
	// A double 0.001 narrows to exactly MOD_THRESHOLD and passes the depth test; left as a double
	// it would fall just below 0.001f.
	val = float(listener_ptr->use_param().get_val());
	return true;
}

}  // namespace

JxvMainParamMgr::JxvMainParamMgr()
{
	_lfo_mgr.set_parent_mgr(this);
	_adsr_mgr.set_parent_mgr(this);
}

JxvMainParamMgr::~JxvMainParamMgr() = default;

void JxvMainParamMgr::set_optional_mgr(basic::SharedPtr<mppi::NumParamMgrInterface2> const& mgr_sptr)
{
	_optional_mgr_sptr = mgr_sptr;
}

// A null manager skips the copy, so the inner managers keep their last context, but the panels are
// attached to them all the same.
void JxvMainParamMgr::do_set_master_mgr_ptr(mppi::MasterMgr2* mgr_ptr)
{
	if (mgr_ptr != nullptr)
	{
		copy_context(_lfo_master_mgr, *mgr_ptr);
		copy_context(_adsr_master_mgr, *mgr_ptr);
	}
	_lfo_mgr.set_master_mgr_ptr(&_lfo_master_mgr);
	_adsr_mgr.set_master_mgr_ptr(&_adsr_master_mgr);
}

void JxvMainParamMgr::do_set_index(int index)
{
	_lfo_mgr.set_main_index(index);
	_adsr_mgr.set_main_index(index);
}

void JxvMainParamMgr::do_associate_param()
{
	_lfo_mgr.associate_param();
	_adsr_mgr.associate_param();
}

bool JxvMainParamMgr::do_has_mod() const
{
	return _lfo_mgr.has_mod() || _adsr_mgr.has_mod();
}

void JxvMainParamMgr::do_change_time_unit(mppi::TimeUnit const& tu)
{
	_lfo_mgr.change_time_unit(tu);
	_adsr_mgr.change_time_unit(tu);
}

void JxvMainParamMgr::do_activate_beat_unit_display(bool flag)
{
	_lfo_mgr.activate_beat_unit_display(flag);
	_adsr_mgr.activate_beat_unit_display(flag);
}

bool JxvMainParamMgr::is_mod_active() const
{
	float val = 0;
	// The depth is tested without its sign, so a negative one does not count. The envelope amount
	// is tested by magnitude and strictly: -0.002 highlights, -0.001 does not.
	if (read_sub_val(_lfo_mgr.use_ctrl_listener(mppi::LfoParamMgr::ParamType_DEPTH), val) && val >= MOD_THRESHOLD)
	{
		return true;
	}
	return read_sub_val(_adsr_mgr.use_ctrl_listener(mppi::AdsrParamMgr::ParamType_AMT), val)
	    && std::fabs(val) > MOD_THRESHOLD;
}

void JxvMainParamMgr::do_check_param_highlight(pengui::HighlightInfo& info)
{
	info.set(0, is_mod_active());
}

JxvMainParamMgr* JxvMainParamMgr::find_current_knob() const
{
	mppi::MasterMgr2 const* master_ptr = use_master_mgr_ptr();
	return (master_ptr != nullptr) ? dynamic_cast<JxvMainParamMgr*>(master_ptr->use_current_mgr_ptr()) : nullptr;
}

void JxvMainParamMgr::do_select_pre()
{
	// Selecting the current knob again must stop here, or its buttons would be pushed into the
	// group a second time.
	if (find_current_knob() == this)
	{
		return;
	}
	if (_oscillo_mgr_ptr != nullptr)
	{
		_oscillo_mgr_ptr->select(_jxv_param_ptr);
	}
	if (_copy_paste_cgi_ptr == nullptr)
	{
		return;
	}
	for (auto* ctrl_ptr : {_copy_ctrl_ptr, _paste_ctrl_ptr})
	{
		if (ctrl_ptr != nullptr)
		{
			_copy_paste_cgi_ptr->push_back(*ctrl_ptr);
		}
	}
	// Coordinates are refreshed once both buttons are in the group, and the buttons are redrawn
	// only after that.
	_copy_paste_cgi_ptr->refresh_child_coord();
	for (auto* ctrl_ptr : {_copy_ctrl_ptr, _paste_ctrl_ptr})
	{
		if (ctrl_ptr != nullptr)
		{
			ctrl_ptr->refresh_display();
		}
	}
}

void JxvMainParamMgr::do_select()
{
	_lfo_mgr.select();
	_adsr_mgr.select();
	if (_optional_mgr_sptr.get() != nullptr)
	{
		_optional_mgr_sptr->select();
	}
}

void JxvMainParamMgr::do_deselect()
{
	// The scope is released through the knob the master manager names as current, with that knob's
	// own parameter, which need not be this one.
	JxvMainParamMgr* const cur_ptr = find_current_knob();
	if (cur_ptr != nullptr && cur_ptr->_oscillo_mgr_ptr != nullptr)
	{
		cur_ptr->_oscillo_mgr_ptr->unselect(cur_ptr->_jxv_param_ptr);
	}
	if (_copy_paste_cgi_ptr != nullptr)
	{
		for (auto* ctrl_ptr : {_copy_ctrl_ptr, _paste_ctrl_ptr})
		{
			if (ctrl_ptr != nullptr)
			{
				_copy_paste_cgi_ptr->erase(*ctrl_ptr);
			}
		}
		_copy_paste_cgi_ptr->invalidate_all();
	}
	_lfo_mgr.deselect();
	_adsr_mgr.deselect();
	// The panels' current settings are forgotten too, so the next selection starts with none.
	_lfo_master_mgr.set_current_mgr_ptr(nullptr);
	_adsr_master_mgr.set_current_mgr_ptr(nullptr);
	if (_optional_mgr_sptr.get() != nullptr)
	{
		_optional_mgr_sptr->deselect();
	}
}
