#pragma once

#include "jx_lib/FilterSwitchListenerBase.h"

namespace jx_lib
{

// The biquad sub-type switch: its first position is the standard design (1), its second the state-variable one (0).
class FilterBqSubTypeListener : public FilterSwitchListenerBase
{
public:
	FilterBqSubTypeListener() = default;
	~FilterBqSubTypeListener() override = default;

private:
	void do_change_user(FilterTypeCtrl& ctrl, double val) override;
};

}  // namespace jx_lib
