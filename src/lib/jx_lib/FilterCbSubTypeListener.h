#pragma once

#include "jx_lib/FilterSwitchListenerBase.h"

namespace jx_lib
{

// The comb's polarity switch: positive (2) or negative (3).
class FilterCbSubTypeListener : public FilterSwitchListenerBase
{
public:
	FilterCbSubTypeListener() = default;
	~FilterCbSubTypeListener() override = default;

private:
	void do_change_user(FilterTypeCtrl& ctrl, double val) override;
};

}  // namespace jx_lib
