/*
 * Turns the switch's value into a sub-type, splitting the range at 0.5.
 */
#include "jx_lib/FilterBqSubTypeListener.h"

#include "jx_lib/FilterTypeCtrl.h"

#include <cmath>

namespace jx_lib
{

void FilterBqSubTypeListener::do_change_user(FilterTypeCtrl& ctrl, double val)
{
	ctrl.set_sub_type((val < 0.5) ? 1 : 0);
}

}  // namespace jx_lib
