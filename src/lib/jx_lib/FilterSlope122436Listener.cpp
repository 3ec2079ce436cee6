/*
 * Turns switch positions 0, 0.5 and 1 into slopes 1, 2 and 3.
 */
#include "jx_lib/FilterSlope122436Listener.h"

#include "jx_lib/FilterTypeCtrl.h"

#include <cmath>

namespace jx_lib
{

void FilterSlope122436Listener::do_change_user(FilterTypeCtrl& ctrl, double val)
{
	ctrl.set_slope(int(std::floor(2 * val + 0.5)) + 1);
}

}  // namespace jx_lib
