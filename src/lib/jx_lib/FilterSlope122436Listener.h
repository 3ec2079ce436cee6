#pragma once

#include "jx_lib/FilterSwitchListenerBase.h"

namespace jx_lib
{

// A three-position slope switch (12/24/36 dB, or 6/12/18 dB for the band-pass): slopes 1 to 3.
class FilterSlope122436Listener : public FilterSwitchListenerBase
{
public:
	FilterSlope122436Listener() = default;
	~FilterSlope122436Listener() override = default;

private:
	void do_change_user(FilterTypeCtrl& ctrl, double val) override;
};

}  // namespace jx_lib
