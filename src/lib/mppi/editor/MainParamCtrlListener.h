#pragma once

#include "mppi/editor/NumParamListenerBase.h"

namespace mppi
{

class MainParamMgrBase;

// The listener of a main parameter's control: clicking the control selects
// its manager, every move re-prints the value box.
class MainParamCtrlListener : public NumParamListenerBase
{
public:
	MainParamCtrlListener() = default;
	~MainParamCtrlListener() override = default;

	void activate() override;
	void deactivate() override {}
	double change_num_val(double val, int priority) override;

	void update_text(double val);

protected:
	// Null, with a log line, when the listener was not handed to a main
	// manager: host and toolkit calls must not throw.
	MainParamMgrBase* find_main_mgr() const;

private:
	bool do_accepts_mgr(NumParamMgrInterface2& mgr) const override;
};

}  // namespace mppi
