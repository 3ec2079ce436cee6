/*
 * Ties a main parameter's control to its text boxes and moves the editor's selection from one
 * manager to another. Boxes and listeners are set first, then associate_param() attaches the value
 * box's listener. After that, select() fills the boxes, deselects the manager recorded in the
 * master and takes its place there. Derived classes add their steps through the do_ methods, whose
 * place in the sequence is fixed here.
 */
#include "mppi/editor/MainParamMgrBase.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/editor/MasterMgr2.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/editor/NumParamListenerBase.h"
#include "mppi/editor/group_show.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/TextBox.h"

namespace mppi
{

namespace
{

constexpr long TXT_LEN = 128;

}  // namespace

MainParamMgrBase::MainParamMgrBase() = default;
MainParamMgrBase::~MainParamMgrBase() = default;

void MainParamMgrBase::set_tb_name(basic::SharedPtr<pengui::TextBox> tb_sptr)
{
	_tb_name_sptr = tb_sptr;
}

void MainParamMgrBase::set_tb_val(basic::SharedPtr<pengui::TextBox> tb_sptr)
{
	_tb_val_sptr = tb_sptr;
}

void MainParamMgrBase::set_tb_unit(basic::SharedPtr<pengui::TextBox> tb_sptr)
{
	_tb_unit_sptr = tb_sptr;
}

void MainParamMgrBase::set_master_mgr_ptr(MasterMgr2* mgr_ptr)
{
	_master_ptr = mgr_ptr;
	do_set_master_mgr_ptr(mgr_ptr);
}

void MainParamMgrBase::set_index(int index)
{
	_index = index;
	do_set_index(index);
}

// The listener learns its manager here, which is how a click on the control finds its way back to
// select().
void MainParamMgrBase::set_ctrl_listener(NumParamListenerBase* listener_ptr)
{
	_ctrl_listener_ptr = listener_ptr;
	if (listener_ptr != nullptr)
	{
		listener_ptr->set_mgr(*this);
	}
}

void MainParamMgrBase::set_tb_val_listener(basic::SharedPtr<NumParamListenerBase> listener_sptr)
{
	_tb_val_listener_sptr = listener_sptr;
	if (listener_sptr.get() != nullptr)
	{
		listener_sptr->set_mgr(*this);
	}
}

void MainParamMgrBase::associate_param()
{
	if (_tb_val_sptr.get() != nullptr && _tb_val_listener_sptr.get() != nullptr)
	{
		_tb_val_sptr->push_back_listener(_tb_val_listener_sptr.get());
	}
	// Runs even when there is no value box to attach, so the derived class can still do its part.
	do_associate_param();
}

void MainParamMgrBase::change_time_unit(TimeUnit const& tu)
{
	// Comes first so that the unit text below is read after the derived class has taken the new
	// time unit.
	do_change_time_unit(tu);
	if (_tb_unit_sptr.get() != nullptr && _ctrl_listener_ptr != nullptr)
	{
		char txt[TXT_LEN] = {};
		_ctrl_listener_ptr->use_param().get_unit(txt, TXT_LEN);
		_tb_unit_sptr->set_text(txt);
	}
}

void MainParamMgrBase::fill_boxes()
{
	if (_ctrl_listener_ptr == nullptr || _ctrl_listener_ptr->get_param_index() < 0)
	{
		return;
	}
	NormalizedParamInterface const& param = _ctrl_listener_ptr->use_param();
	char txt[TXT_LEN] = {};
	if (_tb_name_sptr.get() != nullptr)
	{
		param.get_name(txt, TXT_LEN);
		_tb_name_sptr->set_text(txt);
	}
	if (_tb_unit_sptr.get() != nullptr)
	{
		param.get_unit(txt, TXT_LEN);
		_tb_unit_sptr->set_text(txt);
	}
	if (_tb_val_sptr.get() != nullptr)
	{
		param.print_val(txt, TXT_LEN);
		_tb_val_sptr->set_text(txt);
	}
}

void MainParamMgrBase::select()
{
	if (_master_ptr == nullptr)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "MainParamMgrBase: parameter %1% has no master manager",
		         _index);
		return;
	}
	NumParamMgrInterface2* cur_ptr = _master_ptr->use_current_mgr_ptr();
	fill_boxes();
	if (cur_ptr != nullptr && cur_ptr != this)
	{
		cur_ptr->deselect();
	}
	do_select_pre();
	_master_ptr->set_current_mgr_ptr(this);
	// If A is current and B is selected, A is deselected, then B is recorded and its boxes are
	// shown. A second select() on B refills the boxes, runs do_select_pre() and stops here, so the
	// boxes are not put in their groups twice.
	if (cur_ptr == this)
	{
		return;
	}
	do_select();
	show_in_group(_tb_name_sptr.get(), _tb_name_cgi_ptr);
	show_in_group(_tb_val_sptr.get(), _tb_val_cgi_ptr);
	show_in_group(_tb_unit_sptr.get(), _tb_unit_cgi_ptr);
}

void MainParamMgrBase::deselect()
{
	pengui::ControlInterface* ctrl_ptr =
		(_ctrl_listener_ptr != nullptr) ? _ctrl_listener_ptr->use_ci() : nullptr;
	if (ctrl_ptr != nullptr)
	{
		ctrl_ptr->deactivate();
		ctrl_ptr->refresh_display();
	}
	hide_from_group(_tb_name_sptr.get(), _tb_name_cgi_ptr);
	hide_from_group(_tb_val_sptr.get(), _tb_val_cgi_ptr);
	hide_from_group(_tb_unit_sptr.get(), _tb_unit_cgi_ptr);
	do_deselect();
}

void MainParamMgrBase::check_param_highlight()
{
	pengui::HighlightInfo info;
	do_check_param_highlight(info);
	pengui::ControlInterface* ctrl_ptr =
		(_ctrl_listener_ptr != nullptr) ? _ctrl_listener_ptr->use_ci() : nullptr;
	for (int level = 0; level < pengui::HighlightInfo::NBR_LEVELS; ++level)
	{
		// Levels are compared with the last check: one that goes from off to on causes a single
		// highlight() call, and the next check with the same result causes none.
		const bool on = info.is_on(level);
		if (on != _highlight.is_on(level))
		{
			if (ctrl_ptr != nullptr)
			{
				ctrl_ptr->highlight(level, on);
			}
			_highlight.set(level, on);
		}
	}
}

}  // namespace mppi
