/*
 * Turns switch positions 0, 1/3, 2/3 and 1 into slopes 0 to 3.
 */
#include "jx_lib/FilterSlope6122436Listener.h"

#include "jx_lib/FilterTypeCtrl.h"

#include <cmath>

namespace jx_lib
{

void FilterSlope6122436Listener::do_change_user(FilterTypeCtrl& ctrl, double val)
{
	ctrl.set_slope(int(std::floor(3 * val + 0.5)));
}

}  // namespace jx_lib
