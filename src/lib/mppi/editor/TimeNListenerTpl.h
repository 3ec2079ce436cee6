#pragma once

#include "mppi/editor/TimeNotchListenerBase.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"

namespace mppi
{

// A time-notch listener that belongs to a manager of class MT, whose unit
// box it rewrites.
template <class MT, class LT, class NT>
class TimeNListenerTpl : public TimeNotchListenerBase<LT, NT>
{
public:
	TimeNListenerTpl(const double table_ptr[], long len)
	:	TimeNotchListenerBase<LT, NT>(table_ptr, len)
	{
	}
	~TimeNListenerTpl() override = default;

private:
	// Null, with a log line, until the listener is handed to its manager: a
	// time-unit change from the host must not throw.
	pengui::TextBox* do_use_unit_text_box() override
	{
		auto* mgr_ptr = dynamic_cast<MT*>(this->use_mgr());
		if (mgr_ptr == nullptr)
		{
			BRN_ZLOG(brn::zlog::Debugger::Level_ERROR,
			         "TimeNListenerTpl: parameter %1% has no manager", this->get_param_index());
			return nullptr;
		}
		return mgr_ptr->use_tb_unit();
	}
};

}  // namespace mppi
