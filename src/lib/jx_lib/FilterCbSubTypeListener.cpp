/*
 * Maps the switch value to sub-type 2 below 0.5, otherwise 3.
 */
#include "jx_lib/FilterCbSubTypeListener.h"

#include "jx_lib/FilterTypeCtrl.h"

#include <cmath>

namespace jx_lib
{

void FilterCbSubTypeListener::do_change_user(FilterTypeCtrl& ctrl, double val)
{
	ctrl.set_sub_type((val < 0.5) ? 2 : 3);
}

}  // namespace jx_lib
