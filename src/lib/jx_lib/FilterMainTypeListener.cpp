/*
 * Rounds seven times the switch value to a main type: 0.5 gives 4.
 */
#include "jx_lib/FilterMainTypeListener.h"

#include "jx_lib/FilterTypeCtrl.h"

#include <cmath>

namespace jx_lib
{

void FilterMainTypeListener::do_change_user(FilterTypeCtrl& ctrl, double val)
{
	ctrl.set_main_type(int(std::floor(7 * val + 0.5)));
}

}  // namespace jx_lib
