#pragma once

#include "jx_lib/FilterSwitchListenerBase.h"

namespace jx_lib
{

// The peak filter's 2-pole/4-pole switch: slopes 1 and 2.
class FilterSlope1224Listener : public FilterSwitchListenerBase
{
public:
	FilterSlope1224Listener() = default;
	~FilterSlope1224Listener() override = default;

private:
	void do_change_user(FilterTypeCtrl& ctrl, double val) override;
};

}  // namespace jx_lib
