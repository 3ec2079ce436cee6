#pragma once

#include "jx_lib/FilterSwitchListenerBase.h"

namespace jx_lib
{

// The four-position slope switch of the standard low- and high-pass designs: slopes 0 to 3.
class FilterSlope6122436Listener : public FilterSwitchListenerBase
{
public:
	FilterSlope6122436Listener() = default;
	~FilterSlope6122436Listener() override = default;

private:
	void do_change_user(FilterTypeCtrl& ctrl, double val) override;
};

}  // namespace jx_lib
