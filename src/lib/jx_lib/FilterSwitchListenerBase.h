#pragma once

#include "pengui/DefaultEventListener.h"

namespace jx_lib
{

class FilterTypeCtrl;

// What every switch listener of the filter-type control shares: touching any
// of its switches activates or deactivates the one control as a whole. The
// control's own updates of its switches are automatic changes, which the
// listeners leave alone, so they never loop back. Unbound until init.
class FilterSwitchListenerBase : public pengui::DefaultEventListener
{
public:
	FilterSwitchListenerBase() = default;
	~FilterSwitchListenerBase() override = default;

	void init(FilterTypeCtrl& ctrl) { _ctrl_ptr = &ctrl; }

	void activate() override;
	void deactivate() override;
	double change_num_val_user(double val, int priority) override;

protected:
	FilterTypeCtrl* use_ctrl() const { return _ctrl_ptr; }

private:
	// Receives the user's switch value.
	virtual void do_change_user(FilterTypeCtrl& ctrl, double val) = 0;

	FilterTypeCtrl* _ctrl_ptr = nullptr;
};

}  // namespace jx_lib
