/*
 * Rounds the switch value, so 0 gives slope 1 and 1 gives slope 2.
 */
#include "jx_lib/FilterSlope1224Listener.h"

#include "jx_lib/FilterTypeCtrl.h"

#include <cmath>

namespace jx_lib
{

void FilterSlope1224Listener::do_change_user(FilterTypeCtrl& ctrl, double val)
{
	ctrl.set_slope(int(std::floor(val + 0.5)) + 1);
}

}  // namespace jx_lib
