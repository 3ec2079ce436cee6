#pragma once

#include "jx_lib/FilterSwitchListenerBase.h"

namespace jx_lib
{

// The main-type switch: eight families, value main / 7.
class FilterMainTypeListener : public FilterSwitchListenerBase
{
public:
	FilterMainTypeListener() = default;
	~FilterMainTypeListener() override = default;

private:
	void do_change_user(FilterTypeCtrl& ctrl, double val) override;
};

}  // namespace jx_lib
